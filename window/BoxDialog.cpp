#include "window/BoxDialog.h"

#include "window/WindowSystems.h"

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
    layout->addStrut(windowSystem().captionWidth(caption, *style()));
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
    // Only now is the box a window the desktop knows, and its first picture is still to come.
    if (visible)
        windowSystem().markModal(*windowHandle());
}

void BoxDialog::run() {
    // The box returns alike however it was closed: OK, Enter, Space, Esc or its close button.
    exec();
}
