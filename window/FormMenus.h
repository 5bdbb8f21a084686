#pragma once
// The menu bar MainMenu1 built from the form's menu items. A command runs its handler through the
// form's event boundary; captions and check marks are only ever copied from the form, so that
// the toolkit never decides a check mark of its own.
#include "window/MenuStyle.h"

#include <QList>

class QAction;
class QMenu;
class QMenuBar;
class TForm1;
struct TMenuItem;

class FormMenus {
public:
    FormMenus(TForm1& form, QMenuBar* bar);
    // The bar and its menus outlive this object, but not its style: they get the toolkit's back.
    ~FormMenus();
    FormMenus(const FormMenus&) = delete;
    FormMenus& operator=(const FormMenus&) = delete;
    // Copies every caption and check mark from the form.
    void sync();

private:
    struct Heading {
        const TMenuItem* item;
        QMenu* menu;
    };
    struct Command {
        const TMenuItem* item;
        QAction* action;
    };
    QMenuBar* m_bar;
    MenuStyle m_style;
    QList<Heading> m_headings;
    QList<Command> m_commands;
};
