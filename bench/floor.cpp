// The floor the game is measured against: what the toolkit alone costs for a window like the
// game's. A main window of the same client size and flags, with a menu bar of the same three
// headings in the same font, and nothing else: no scene, no panel, no tune, no timers.
#include <QApplication>
#include <QFont>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint);
    window.setWindowTitle("floor");
    QFont font("IPAPGothic");
    font.setPixelSize(12);
    window.setFont(font);
    window.menuBar()->setNativeMenuBar(false);
    for (const char* heading : {"メニュー", "目的地", "コントロール設定"})
        window.menuBar()->addMenu(QString::fromUtf8(heading));
    auto* client = new QWidget;
    client->setFixedSize(242, 193);
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.move(361, 276);
    window.show();
    return app.exec();
}
