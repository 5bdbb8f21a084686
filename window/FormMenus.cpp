/*
 * Builds the menus from a table of member pointers and keeps pairs of form item and toolkit
 * object, which sync() walks to copy the form's state. Menus and actions start without text and
 * get it from the sync() that ends the constructor. The toolkit flips a checkable action before it
 * emits triggered, so a sync() has to follow a command for the form's check mark to win.
 */
#include "window/FormMenus.h"

#include "Unit1/FormHandler.h"
#include "window/Looks.h"

#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace {

struct CommandDesign {
    TMenuItem TForm1::*item;
    void (TForm1::*click)();
    bool checkable;
};

struct HeadingDesign {
    TMenuItem TForm1::*item;
    std::vector<CommandDesign> commands;
};

const std::vector<HeadingDesign>& menuDesign() {
    static const std::vector<HeadingDesign> design{
        {&TForm1::Nn1,
         {{&TForm1::Nnn1, &TForm1::Nnn1Click, false},
          {&TForm1::Exit1, &TForm1::Exit1Click, false}}},
        {&TForm1::s1,
         {{&TForm1::s2, &TForm1::s2Click, true},
          {&TForm1::s3, &TForm1::s3Click, true},
          {&TForm1::N5, &TForm1::N5Click, true},
          {&TForm1::N6, &TForm1::N6Click, true}}},
        {&TForm1::N2,
         {{&TForm1::N3, &TForm1::N3Click, true}, {&TForm1::N4, &TForm1::N4Click, true}}},
    };
    return design;
}

} // namespace

FormMenus::FormMenus(TForm1& form, QMenuBar* bar) : m_bar(bar) {
    bar->setStyle(&m_style);
    for (const HeadingDesign& heading : menuDesign()) {
        QMenu* menu = bar->addMenu(QString());
        // A menu is a window of its own and does not take the font of the window it belongs to.
        menu->setFont(gameFont());
        menu->setStyle(&m_style);
        // The address of the form's item is kept, not a copy, so the form must outlive every later
        // sync().
        m_headings.append({&(form.*heading.item), menu});
        for (const CommandDesign& command : heading.commands) {
            QAction* action = menu->addAction(QString());
            action->setCheckable(command.checkable);
            QObject::connect(action, &QAction::triggered, bar, formHandler(form, command.click));
            m_commands.append({&(form.*command.item), action});
        }
    }
    sync();
}

// setStyle takes no ownership and m_style dies with this object, so the bar and the menus must
// still exist here to let go of it.
FormMenus::~FormMenus() {
    m_bar->setStyle(nullptr);
    for (const Heading& heading : m_headings)
        heading.menu->setStyle(nullptr);
}

void FormMenus::sync() {
    for (const Heading& heading : m_headings)
        heading.menu->setTitle(QString::fromStdString(heading.item->Caption));
    for (const Command& command : m_commands) {
        command.action->setText(QString::fromStdString(command.item->Caption));
        // setChecked emits toggled but not triggered, so copying a check mark runs no handler.
        command.action->setChecked(command.item->Checked);
    }
}
