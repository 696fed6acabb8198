#include "app/frmKestroPlayer.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tembrel::frmKestroPlayer options;
    options.show();
    return app.exec();
}
