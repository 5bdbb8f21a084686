#include "window/BoxDialog.h"

#ifdef PIKO_WAYLAND
#include "window/wayland/WaylandModalBox.h"
#include "window/wayland/WaylandWindowState.h"
#endif

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* textLabel(const QString& text, int wrapWidth) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    // The toolkit's line breaking also breaks between Japanese characters, which have no spaces.
    label->setWordWrap(true);
    const int natural = label->fontMetrics().size(0, text).width();
    label->setFixedWidth(std::min(natural, wrapWidth));
    return label;
}

QLabel* iconLabel(const QIcon& icon, const QStyle* style) {
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize);
    auto* label = new QLabel;
    label->setPixmap(icon.pixmap(size, size));
    label->setAlignment(Qt::AlignTop);
    return label;
}

// How wide the title bar must be to show the caption whole: the caption in a bold title font and
// room for the frame's icon and its buttons, each about as wide as the bar is high. A window
// manager cuts a caption its frame cannot hold.
int framedCaptionWidth(const QString& caption, const QStyle* style) {
    QFont font = QApplication::font();
    font.setBold(true);
    const int bar = style->pixelMetric(QStyle::PM_TitleBarHeight);
    return QFontMetrics(font).horizontalAdvance(caption) + 4 * bar;
}

// On Wayland the toolkit draws the title bar itself: the caption in the font at 14 pixels,
// centred on the whole bar, and cut where it meets the icon (35 pixels from the left) or the three
// buttons (77 from the right), all counted on the bar, which is 6 pixels wider than the box.
int waylandCaptionWidth(const QString& caption) {
    QFont font = QApplication::font();
    font.setPixelSize(14);
    constexpr int kIconSide = 35, kButtonsSide = 77, kBorders = 6;
    return QFontMetrics(font).horizontalAdvance(caption) + 2 * std::max(kIconSide, kButtonsSide) -
           kBorders;
}

int captionWidth(const QString& caption, const QStyle* style) {
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        return waylandCaptionWidth(caption);
    return framedCaptionWidth(caption, style);
}

} // namespace

BoxDialog::BoxDialog(const QString& caption, const QString& text, const QIcon& icon, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    setWindowTitle(caption);
    setModal(true);
    const QScreen* screen = QGuiApplication::primaryScreen();

    auto* message = new QHBoxLayout;
    message->setSpacing(12);
    if (!icon.isNull())
        message->addWidget(iconLabel(icon, style()));
    message->addWidget(textLabel(text, screen->geometry().width() / 2));
    // A box widened for its caption keeps the text beside the icon.
    message->addStretch();

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addStrut(captionWidth(caption, style()));
    layout->addLayout(message);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    ok->setFocus();
}

void BoxDialog::showEvent(QShowEvent* event) {
    // Only now has the layout settled the box's size. The frame, as far as it is known yet, is
    // part of what is centred.
    QRect frame = frameGeometry();
    frame.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    move(frame.topLeft());
    QDialog::showEvent(event);
}

void BoxDialog::setVisible(bool visible) {
    QDialog::setVisible(visible);
#ifdef PIKO_WAYLAND
    // Only now is the box a window the compositor knows, and its first picture is still to come.
    if (visible && onNativeWayland())
        markWaylandModal(*windowHandle());
#endif
}

void BoxDialog::run() {
    // The box returns alike however it was closed: OK, Enter, Space, Esc or its close button.
    exec();
}
