#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pellivo Web Albums"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Pellivo Web Albums"));
    window.resize(710, 550);
    window.show();
    return app.exec();
}
