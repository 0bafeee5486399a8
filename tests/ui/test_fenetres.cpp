// What every window of ours shares, on the offscreen platform: a modal
// window holds the run's timer, a message shows its whole text, windows
// are put whole on the screen beside the one they came from, and Enter
// and Escape act in windows that work as dialogs.

#include "pilotage/enregistrement.h"
#include "panel/foption_window.h"
#include "panel/sim1_window.h"
#include "ui/garde_modale.h"
#include "ui/minuterie_precise.h"
#include "ui/placement.h"
#include "ui/qt_placement.h"
#include "ui/qt_services.h"
#include "ui/qt_widgets.h"

#include "support/controles_fenetre.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

using namespace vel;
using vel::test::controle;

namespace {

/// The message box open now, or null.
QDialog *boiteOuverte() { return qobject_cast<QDialog *>(QApplication::activeModalWidget()); }

/// Runs `pendant` on the message box once it is open (after `attente`
/// milliseconds of it being open), then answers it with the key `touche`.
void repondre(int attente, const std::function<void(QDialog &)> &pendant, Qt::Key touche, bool *vu)
{
    QTimer::singleShot(attente, [=] {
        QDialog *b = boiteOuverte();
        if (!b)
            return;
        *vu = true;
        pendant(*b);
        QTest::keyClick(b, touche);
    });
}

QString texteBoite(QDialog &b)
{
    auto *t = b.findChild<QTextEdit *>();
    return t ? t->toPlainText() : QString();
}

} // namespace

class TestFenetres : public QObject {
    Q_OBJECT
private slots:
    void aucunTicSousUneQuestion();
    void ticsGroupesParImage();
    void sauvegardeSurTableTournee();
    void messageEntier();
    void entreeEtEchapDesQuestions();
    void placementACote_data();
    void placementACote();
    void placementLibre_data();
    void placementLibre();
    void fenetreRemiseALEcran();
    void entreeEtEchapDesFenetres();
};

void TestFenetres::aucunTicSousUneQuestion()
{
    int tics = 0;
    MinuteriePrecise minuterie([&] { ++tics; });
    minuterie.fixerIntervalle(5);
    QTRY_VERIFY(tics > 0);

    QtServiceMessages messages;
    int ticsAOuverture = -1, ticsAvantReponse = -1;
    bool vu = false;
    QTimer::singleShot(0, [&] { ticsAOuverture = tics; });
    repondre(150, [&](QDialog &) { ticsAvantReponse = tics; }, Qt::Key_Escape, &vu);
    QTimer::singleShot(0, [&] {
        // A run stopped and started again under the question waits too.
        QCOMPARE(messages.question(QStringLiteral("Doit-on le sauvegarder ?")), false);
    });
    QTRY_VERIFY(vu);
    QCOMPARE(ticsAvantReponse, ticsAOuverture);
    QVERIFY(!minuterie.tenue());
    const int apres = tics;
    QTRY_VERIFY(tics > apres);

    // Stopped under a modal window, it stays stopped after it.
    {
        GardeModale garde;
        QVERIFY(minuterie.tenue());
        minuterie.fixerIntervalle(0);
    }
    const int arret = tics;
    QTest::qWait(50);
    QCOMPARE(tics, arret);
}

void TestFenetres::ticsGroupesParImage()
{
    // A 19 ms frame over 5 ms intervals: after a first tick one interval
    // after the start, each wake-up plays four ticks back to back, and a
    // tick that stops the timer drops the ones after it.
    std::vector<int> aVenir;
    MinuteriePrecise *m = nullptr;
    int arreterAu = -1;
    MinuteriePrecise minuterie(
        [&] {
            aVenir.push_back(m->ticsAVenir());
            if (static_cast<int>(aVenir.size()) == arreterAu)
                m->fixerIntervalle(0);
        },
        [] { return qint64(19'000'000); });
    m = &minuterie;
    minuterie.fixerIntervalle(5);
    QCOMPARE(minuterie.ticsParReveil(), 4);
    QTRY_VERIFY(aVenir.size() >= 9);
    minuterie.fixerIntervalle(0);
    QCOMPARE(std::vector<int>(aVenir.begin(), aVenir.begin() + 9), (std::vector<int>{0, 3, 2, 1, 0, 3, 2, 1, 0}));

    aVenir.clear();
    arreterAu = 3;
    minuterie.fixerIntervalle(5);
    QTRY_COMPARE(aVenir.size(), size_t(3));
    QTest::qWait(60);
    QCOMPARE(aVenir, (std::vector<int>{0, 3, 2}));
    QCOMPARE(minuterie.ticsAVenir(), 0);

    // Intervals as long as a frame keep one tick a wake-up.
    minuterie.fixerIntervalle(50);
    QCOMPARE(minuterie.ticsParReveil(), 1);
    minuterie.fixerIntervalle(0);
}

void TestFenetres::sauvegardeSurTableTournee()
{
    // A recording to save with the table turned: while the question is
    // open no tick runs, and the model stays turned, so that whatever the
    // window repaints then is the table as shown.
    QTemporaryDir dossier;
    QtServiceMessages messages;
    Sim1 fenetre(dossier.path(), messages);
    fenetre.Form_Load();
    FOption &panneau = fenetre.panneau();
    Simulateur &s = fenetre.sim();
    controle<QCheckBox>(panneau, "Check3")->setChecked(true);
    controle<QPushButton>(panneau, "Command1")->click();
    QTRY_VERIFY(s.course().Temps_Ecoule > 0);
    s.Set_Sauv_Robot(1);

    qint32 temps = -1;
    bool vu = false;
    const Entier largeur = s.modele().largeur;
    const float x = s.etat().X_Robot[1], y = s.etat().Y_Robot[1];
    Entier largeurPendant = 0;
    float xPendant = 0, yPendant = 0;
    repondre(
        300,
        [&](QDialog &b) {
            temps = s.course().Temps_Ecoule;
            largeurPendant = s.modele().largeur;
            xPendant = s.etat().X_Robot[1];
            yPendant = s.etat().Y_Robot[1];
            QVERIFY(texteBoite(b).contains(QStringLiteral("Doit-on le sauvegarder ?")));
        },
        Qt::Key_Escape, &vu);
    const qint32 avant = s.course().Temps_Ecoule;
    s.proteger([&] { s.SauvRobot(s.systemeFichiers()); });
    QVERIFY(vu);
    QCOMPARE(temps, avant);
    QCOMPARE(largeurPendant, largeur);
    QCOMPARE(xPendant, x);
    QCOMPARE(yPendant, y);
    QVERIFY(s.reglages().Option_Horizontal);
    // The run goes on from where it stood.
    QTRY_VERIFY(s.course().Temps_Ecoule > avant);
}

void TestFenetres::messageEntier()
{
    QtServiceMessages messages;
    const QString chemin = QStringLiteral("/home/equipe/") + QString(400, u'x')
                           + QStringLiteral("/Configuration/Coupe regionale Trajet1.ini");
    const QString texte = QStringLiteral("Impossible d'écrire le fichier ") + chemin + QStringLiteral("\r\nligne 3");
    QString montre;
    QRect cadre;
    bool vu = false;
    repondre(
        0,
        [&](QDialog &b) {
            montre = texteBoite(b);
            cadre = b.frameGeometry();
        },
        Qt::Key_Return, &vu);
    messages.information(texte);
    QVERIFY(vu);
    QCOMPARE(montre, QString(texte).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(cadre), "la boîte dépasse de l'écran");

    // Taller than the screen: the box stops at it and its text scrolls.
    QStringList lignes;
    for (int i = 1; i <= 300; ++i)
        lignes << QStringLiteral("Ligne %1 du message").arg(i);
    bool defile = false;
    repondre(
        0,
        [&](QDialog &b) {
            montre = texteBoite(b);
            cadre = b.frameGeometry();
            defile = b.findChild<QTextEdit *>()->verticalScrollBar()->maximum() > 0;
        },
        Qt::Key_Escape, &vu);
    messages.information(lignes.join(u'\n'));
    QCOMPARE(montre, lignes.join(u'\n'));
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(cadre), "la boîte dépasse de l'écran");
    QVERIFY(defile);

    // Only a text of megabytes is shortened, keeping both ends.
    const QString enorme = QStringLiteral("début") + QString(LongueurMessageMax, u'a') + QStringLiteral("fin");
    const QString court = texteDeMessage(enorme);
    QCOMPARE(court.size(), LongueurMessageMax);
    QVERIFY(court.startsWith(QStringLiteral("début")) && court.endsWith(QStringLiteral("fin")));
    QVERIFY(court.contains(QChar(0x2026)));
    const QString grand(LongueurMessageMax, u'b');
    QCOMPARE(texteDeMessage(grand), grand);
}

void TestFenetres::entreeEtEchapDesQuestions()
{
    QtServiceMessages messages;
    for (auto [touche, attendu] : {std::pair{Qt::Key_Return, true}, std::pair{Qt::Key_Escape, false}}) {
        bool vu = false;
        repondre(0, [](QDialog &) {}, touche, &vu);
        QCOMPARE(messages.question(QStringLiteral("Voulez-vous voir le fichier généré?")), attendu);
        QVERIFY(vu);
    }
}

void TestFenetres::placementACote_data()
{
    QTest::addColumn<QRect>("ecran");
    QTest::addColumn<QRect>("voisin");
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<QPoint>("attendu");
    const QRect e1366(0, 0, 1366, 768), e1920(0, 0, 1920, 1080), e4k(0, 0, 3840, 2160);
    QTest::newRow("à droite, en haut") << e1920 << QRect(0, 0, 640, 1060) << QSize(160, 500) << QPoint(640, 0);
    QTest::newRow("à droite sur 4K") << e4k << QRect(0, 0, 1300, 2100) << QSize(300, 900) << QPoint(1300, 0);
    QTest::newRow("à gauche faute de place") << e1366 << QRect(900, 100, 300, 400) << QSize(500, 300)
                                             << QPoint(400, 100);
    QTest::newRow("ni à droite ni à gauche") << e1366 << QRect(0, 0, 1000, 700) << QSize(500, 300)
                                             << QPoint(866, 0);
    QTest::newRow("bas remonté dans l'écran") << e1366 << QRect(440, 300, 480, 500) << QSize(780, 730)
                                              << QPoint(586, 38);
    QTest::newRow("voisin au-dessus de l'écran") << e1920 << QRect(0, -30, 640, 900) << QSize(160, 500)
                                                 << QPoint(640, 0);
    QTest::newRow("plus grand que l'écran") << e1366 << QRect(0, 0, 400, 400) << QSize(1500, 900)
                                            << QPoint(0, 0);
    QTest::newRow("sans voisin : au milieu") << e1920 << QRect() << QSize(400, 200) << QPoint(760, 440);
    QTest::newRow("écran décalé") << QRect(1920, 24, 1366, 744) << QRect(1920, 24, 1300, 700) << QSize(200, 300)
                                  << QPoint(3086, 24);
}

void TestFenetres::placementACote()
{
    QFETCH(QRect, ecran);
    QFETCH(QRect, voisin);
    QFETCH(QSize, taille);
    QFETCH(QPoint, attendu);
    const QPoint coin = positionACote(voisin, taille, ecran);
    QCOMPARE(coin, attendu);
    if (taille.width() <= ecran.width() && taille.height() <= ecran.height())
        QVERIFY(ecran.contains(QRect(coin, taille)));
}

void TestFenetres::placementLibre_data()
{
    QTest::addColumn<QRect>("ecran");
    QTest::addColumn<QRect>("voisin");
    QTest::addColumn<QList<QRect>>("obstacles");
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<QPoint>("attendu");
    const QRect e1366(0, 0, 1366, 768), e1920(0, 0, 1920, 1080);
    // The simulator at the left, its panel beside it, the Journal beside the panel.
    const QRect sim(0, 0, 440, 560), panneau(440, 0, 210, 560), journal(650, 0, 420, 500);
    QTest::newRow("rien à éviter : à côté") << e1920 << sim << QList<QRect>{} << QSize(200, 400) << QPoint(440, 0);
    QTest::newRow("à droite du Journal") << e1920 << sim << QList<QRect>{panneau, journal} << QSize(200, 400)
                                         << QPoint(1070, 0);
    QTest::newRow("le plus près : sous le panneau")
        << e1366 << sim << QList<QRect>{panneau, journal, QRect(1070, 0, 296, 768)} << QSize(200, 200)
        << QPoint(440, 560);
    QTest::newRow("deux fenêtres évitées") << e1920 << sim << QList<QRect>{journal, QRect(1070, 0, 600, 900)}
                                           << QSize(400, 300) << QPoint(440, 500);
    QTest::newRow("pas de place : comme seul") << e1366 << sim << QList<QRect>{QRect(440, 0, 926, 768)}
                                               << QSize(600, 700) << QPoint(440, 0);
    QTest::newRow("plus grand que l'écran") << e1366 << sim << QList<QRect>{journal} << QSize(1500, 900)
                                            << QPoint(0, 0);
}

void TestFenetres::placementLibre()
{
    QFETCH(QRect, ecran);
    QFETCH(QRect, voisin);
    QFETCH(QList<QRect>, obstacles);
    QFETCH(QSize, taille);
    QFETCH(QPoint, attendu);
    const std::vector<QRect> pris(obstacles.begin(), obstacles.end());
    QCOMPARE(positionLibre(voisin, taille, ecran, pris), attendu);
}

void TestFenetres::fenetreRemiseALEcran()
{
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    // Larger than the screen: made as large as the screen, and on it.
    QWidget grande;
    grande.setFixedSize(ecran.width() + 300, ecran.height() + 200);
    placerACote(grande, nullptr);
    QVERIFY(ecran.contains(QRect(grande.pos(), grande.size())));

    // Pushed off the screen while hidden (as a window manager may do to a
    // window shown again), it is back whole on it once shown.
    QWidget voisin;
    voisin.setGeometry(ecran.left(), ecran.top(), 200, 300);
    QWidget fenetre;
    fenetre.resize(150, 200);
    placerACote(fenetre, &voisin);
    QCOMPARE(fenetre.pos(), QPoint(ecran.left() + 200, ecran.top()));
    fenetre.show();
    fenetre.hide();
    fenetre.move(ecran.left() + 100, ecran.top() - 40);
    fenetre.show();
    QTRY_VERIFY(ecran.contains(fenetre.frameGeometry()));
    QCOMPARE(fenetre.pos(), QPoint(ecran.left() + 100, ecran.top()));
}

void TestFenetres::entreeEtEchapDesFenetres()
{
    QWidget fenetre;
    auto *champ = new QLineEdit(&fenetre);
    auto *motif = new QComboBox(&fenetre);
    motif->setEditable(true);
    auto *liste = new QListWidget(&fenetre);
    liste->addItems({QStringLiteral("Configuration"), QStringLiteral("..")});
    auto *ok = new QPushButton(QStringLiteral("Ouvrir"), &fenetre);
    auto *fermer = new QPushButton(QStringLiteral("Fermer"), &fenetre);
    auto *l = new QVBoxLayout(&fenetre);
    for (QWidget *w : std::initializer_list<QWidget *>{champ, motif, liste, ok, fermer})
        l->addWidget(w);
    toucheEntreeEchap(fenetre, ok, fermer);
    QStringList presses;
    connect(ok, &QPushButton::clicked, [&] { presses << "ok"; });
    connect(fermer, &QPushButton::clicked, [&] { presses << "fermer"; });
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));

    champ->setFocus();
    QTest::keyClick(champ, Qt::Key_Return);
    QTest::keyClick(champ, Qt::Key_Enter, Qt::KeypadModifier);
    motif->setFocus();
    QTest::keyClicks(motif, QStringLiteral("*.txt"));
    QTest::keyClick(motif, Qt::Key_Return);   // the pattern box takes it: no button
    liste->setFocus();
    liste->setCurrentRow(0);
    QTest::keyClick(liste, Qt::Key_Return);   // the list opens its entry: no button
    fermer->setFocus();
    QTest::keyClick(fermer, Qt::Key_Return);  // the focused button
    QTest::keyClick(champ, Qt::Key_Escape);
    QCOMPARE(presses, (QStringList{"ok", "ok", "fermer", "fermer"}));
}

QTEST_MAIN(TestFenetres)
#include "test_fenetres.moc"

