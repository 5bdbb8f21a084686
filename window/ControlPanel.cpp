/*
 * Builds the panel and its six controls from the form's elements and two design tables, then
 * filters the key presses of those controls. m_tabOrder is filled with the pads first and the
 * buttons after them, and both the arrow keys and focusFirstButton rely on that order. A click,
 * whether from the mouse or from Enter, reaches the form through formHandler.
 */
#include "window/ControlPanel.h"

#include "Unit1/FormHandler.h"
#include "window/ControlPad.h"
#include "window/Looks.h"
#include "window/PanelButton.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

// Member pointers tie a widget's object name to its element and click handler, so the tables need
// no form object until the constructor applies them to one.
struct PadDesign {
    const char* name;
    TPanel TForm1::*element;
    void (TForm1::*click)();
};

struct ButtonDesign {
    const char* name;
    TButton TForm1::*element;
    void (TForm1::*click)();
};

// Row order is the order in which the arrow keys walk. The two tables together must have exactly
// as many rows as m_tabOrder has places, because the filling loops do not check the index.
constexpr std::array<PadDesign, 2> kPads{{
    {"Panel1", &TForm1::Panel1, &TForm1::Panel1Click},
    {"Panel2", &TForm1::Panel2, &TForm1::Panel2Click},
}};

constexpr std::array<ButtonDesign, 4> kButtons{{
    {"Button1", &TForm1::Button1, &TForm1::Button1Click},
    {"Button2", &TForm1::Button2, &TForm1::Button2Click},
    {"Button3", &TForm1::Button3, &TForm1::Button3Click},
    {"Button4", &TForm1::Button4, &TForm1::Button4Click},
}};

void place(QWidget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
}

} // namespace

ControlPanel::ControlPanel(TForm1& form, QWidget* parent) : QWidget(parent) {
    const TPanel& panel = form.Panel3;
    place(this, "Panel3", panel.Left, panel.Top, panel.Width, panel.Height);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, elementColour(panel.Colour));
    setPalette(colours);

    std::size_t next = 0;
    for (const PadDesign& design : kPads) {
        const TPanel& pad = form.*design.element;
        auto* widget =
            new ControlPad(QString::fromStdString(pad.Caption), elementColour(pad.Colour),
                           formHandler(form, design.click), this);
        place(widget, design.name, pad.Left, pad.Top, pad.Width, pad.Height);
        m_tabOrder[next++] = widget;
    }
    for (const ButtonDesign& design : kButtons) {
        const TButton& button = form.*design.element;
        auto* widget = new PanelButton(QString::fromStdString(button.Caption), this);
        widget->setFont(gameFont(button.Bold));
        place(widget, design.name, button.Left, button.Top, button.Width, button.Height);
        connect(widget, &QAbstractButton::clicked, this, formHandler(form, design.click));
        m_tabOrder[next++] = widget;
    }
    // The filter sees a key before the control does, so returning true keeps it from the control
    // and from its parents.
    for (QWidget* control : m_tabOrder)
        control->installEventFilter(this);
}

void ControlPanel::focusFirstButton() {
    // Index 2 is Button1, because the two pads take places 0 and 1; another pad would shift it.
    m_tabOrder[2]->setFocus(Qt::ActiveWindowFocusReason);
}

bool ControlPanel::holdsFocus() const {
    // The window's focus widget, which outlives a deactivation, unlike the application's.
    return isAncestorOf(window()->focusWidget());
}

bool ControlPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    // The filter is installed only on the entries of m_tabOrder, so the object is a widget. The
    // cast below gives null for a pad, which is how the cases tell pads from buttons.
    auto* control = static_cast<QWidget*>(watched);
    auto* button = qobject_cast<PanelButton*>(control);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        stepFocus(control, 1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        stepFocus(control, -1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held Enter presses once, as Space does.
        if (button && !key->isAutoRepeat())
            button->click();
        return true;
    case Qt::Key_Space:
        // A push button is left to handle Space itself; on a pad the key is swallowed.
        return !button;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The toolkit's tab chain holds only the push buttons: the pads take no Tab focus.
        return false;
    default:
        return true;
    }
}

void ControlPanel::stepFocus(QWidget* from, int step) {
    const auto at = std::find(m_tabOrder.begin(), m_tabOrder.end(), from);
    const auto count = static_cast<int>(m_tabOrder.size());
    // Adding count keeps the sum from going negative: left from Panel1 gives (0 - 1 + 6) % 6 = 5,
    // Button4, and right from Button4 gives (5 + 1 + 6) % 6 = 0, Panel1.
    const int index = (static_cast<int>(at - m_tabOrder.begin()) + step + count) % count;
    // An explicit setFocus also works on the pads, whose NoFocus policy bars only Tab and clicks.
    m_tabOrder[static_cast<std::size_t>(index)]->setFocus(Qt::TabFocusReason);
}
