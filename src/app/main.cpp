#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("DORVALENKA ZERLOK");
    window.show();
    return app.exec();
}
