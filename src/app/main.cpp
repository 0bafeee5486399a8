#include "simulation/sim1_window.h"
#include "ui/qt_services.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(vel::TitreApplication);
    vel::QtServiceMessages messages;
    vel::Sim1 fenetre(QCoreApplication::applicationDirPath(), messages);
    fenetre.sim().proteger([&] { fenetre.Form_Load(); });
    if (messages.termine())
        return 0;
    return app.exec();
}
