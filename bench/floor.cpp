// The floor for start-up time and memory: the least a Qt Widgets program that shows a
// line of text can do. A bare window of the dice window's size with one label, built
// with the same compiler and flags as the program.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.setFixedSize(177, 122);
    QLabel label(QStringLiteral("Rolls one or two dice"), &window);
    label.move(8, 8);
    window.show();
    return app.exec();
}
