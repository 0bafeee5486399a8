#include "simulation/sim1_window.h"
#include "ui/qt_services.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(vel::TitreApplication);
    // The toolkit's own captions (Oui, Non, Annuler, the file dialog) in
    // French whatever the user's locale: every text of ours is French.
    // Without the translation package they stay in English.
    QTranslator traductionQt;
    if (traductionQt.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traductionQt);
    vel::QtServiceMessages messages;
    vel::Sim1 fenetre(QCoreApplication::applicationDirPath(), messages);
    fenetre.sim().proteger([&] { fenetre.Form_Load(); });
    if (messages.termine())
        return 0;
    return app.exec();
}
