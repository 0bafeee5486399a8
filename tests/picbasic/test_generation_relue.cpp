// The generation window shown again lists the files made while it was
// hidden, the files chosen staying chosen.

#include "picbasic/atelier_picbasic.h"
#include "picbasic/dialog_window.h"
#include "support/controles_fenetre.h"
#include "support/stand_ins.h"

#include <QtTest>

using namespace vel;
using namespace vel::test;

// Checks that hiding the generation window and showing it again makes it read its directory anew
// without losing the selected file. The test selects depart.bas, hides the window, writes
// autre.bas behind its back and shows it again.
class TestGenerationRelue : public QObject {
    Q_OBJECT
private slots:
    void fichiersNouveauxListes();
};

void TestGenerationRelue::fichiersNouveauxListes()
{
    QTemporaryDir dossier;
    const QString conf = dossier.path() + QStringLiteral("/Configuration");
    QDir().mkpath(conf);
    ecrireOctets(conf + QStringLiteral("/depart.bas"), "Main:\r\n");
    ecrireOctets(conf + QStringLiteral("/Defaut Table.ini"), "");
    MessagesEnregistres messages;
    // The widgets and messages are declared before the dialog, so they outlive it: its callbacks
    // hold references to them.
    QWidget simulateur, panneau, telecommande, ouvrir;
    ContexteGeneration c;
    c.repertoireProgramme = dossier.path();
    c.nomProjet = [] { return QStringLiteral("Defaut"); };
    c.messages = &messages;
    c.simulateur = [&] { return &simulateur; };
    c.panneau = [&] { return &panneau; };
    c.telecommande = [&] { return &telecommande; };
    c.ouvrir = [&] { return &ouvrir; };
    Dialog d(c);
    d.show();
    auto *File1 = controle<FileList>(d, "File1");
    QVERIFY(File1->selectionner(QStringLiteral("depart.bas")));
    d.hide();
    ecrireOctets(conf + QStringLiteral("/autre.bas"), "Autre:\r\n");
    d.show();
    // Both checks matter: filling the list again brings in the new file but could also have
    // dropped the selection.
    QVERIFY(!File1->findItems(QStringLiteral("autre.bas"), Qt::MatchExactly).isEmpty());
    QCOMPARE(File1->fileName(), QStringLiteral("depart.bas"));
}

QTEST_MAIN(TestGenerationRelue)
#include "test_generation_relue.moc"
