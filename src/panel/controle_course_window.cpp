#include "panel/controle_course_window.h"

#include "simulation/image_png.h"
#include "panel/journal_window.h"
#include "panel/sim1_window.h"
#include "ui/qt_placement.h"
#include "ui/qt_services.h"

#include <QDir>
#include <QHBoxLayout>
#include <QSettings>
#include <QVBoxLayout>

namespace vel {

ControleCourse::ControleCourse(Sim1 &sim1, QWidget *parent) : QWidget(parent), sim1_(sim1)
{
    construire();
    disposer();
    relier();

    courseChangee(false);
    compteChange(0);
    // The speed and the traces chosen last time, from the user's settings:
    // they take effect as a choice would, but are not written back (a
    // write syncs the file to the disk, at every start).
    restauration_ = true;
    QSettings reglages = reglagesUtilisateur();
    const int i = Vitesse->findData(reglages.value(CleVitesse, 1).toInt());
    if (i >= 0)
        Vitesse->setCurrentIndex(i);
    Tracer->setChecked(reglages.value(CleTracer, false).toBool());
    restauration_ = false;
}

void ControleCourse::construire()
{
    Pause = new QPushButton(QStringLiteral("Pause"), this);
    Pause->setToolTip(QStringLiteral("Suspend la course ; « Reprendre » la poursuit."));
    lbVitesse = new QLabel(QStringLiteral("Vitesse"), this);
    Vitesse = new QComboBox(this);
    Vitesse->addItem(QStringLiteral("×1"), 1);
    Vitesse->addItem(QStringLiteral("×2"), 2);
    Vitesse->addItem(QStringLiteral("×5"), 5);
    Vitesse->addItem(QStringLiteral("×10"), 10);
    Vitesse->addItem(QStringLiteral("Max"), int(Cadence::Max));
    Vitesse->setToolTip(QStringLiteral("Nombre de pas joués à chaque intervalle de l'horloge"));
    lbVitesse->setBuddy(Vitesse);
    Tracer = new QCheckBox(QStringLiteral("Tracer les trajets"), this);
    Tracer->setToolTip(QStringLiteral("Laisse sur la table le trajet de chaque robot pendant la course"));
    BoutonJournal = new QPushButton(this);
    BoutonJournal->setToolTip(QStringLiteral("Ouvre le journal des avertissements de la course"));
    EnregistrerImage = new QPushButton(QStringLiteral("Enregistrer l'image..."), this);
    EnregistrerImage->setToolTip(QStringLiteral("Enregistre la table telle qu'elle est affichée, en PNG"));
    // Captions double as accessible names; the speed takes its label's.
    Pause->setAccessibleName(Pause->text());
    Vitesse->setAccessibleName(lbVitesse->text());
    Tracer->setAccessibleName(Tracer->text());
    EnregistrerImage->setAccessibleName(EnregistrerImage->text());
    Pause->setObjectName(QStringLiteral("Pause"));
    Vitesse->setObjectName(QStringLiteral("Vitesse"));
    Tracer->setObjectName(QStringLiteral("Tracer"));
    BoutonJournal->setObjectName(QStringLiteral("BoutonJournal"));
    EnregistrerImage->setObjectName(QStringLiteral("EnregistrerImage"));
}

void ControleCourse::disposer()
{
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(2);
    colonne->addWidget(Pause);
    auto *rangee = new QHBoxLayout;
    rangee->setSpacing(4);
    rangee->addWidget(lbVitesse);
    rangee->addWidget(Vitesse, 1);
    colonne->addLayout(rangee);
    colonne->addWidget(Tracer);
    colonne->addWidget(BoutonJournal);
    colonne->addWidget(EnregistrerImage);
}

void ControleCourse::relier()
{
    const Garde g = gardeDe(sim1_.sim());
    relierProtege(Pause, &QPushButton::clicked, this, &ControleCourse::Pause_Click, g);
    relierProtege(Vitesse, &QComboBox::currentIndexChanged, this, &ControleCourse::Vitesse_Change, g);
    relierProtege(Tracer, &QCheckBox::toggled, this, &ControleCourse::Tracer_Click, g);
    relierProtege(BoutonJournal, &QPushButton::clicked, this, &ControleCourse::BoutonJournal_Click, g);
    relierProtege(EnregistrerImage, &QPushButton::clicked, this, &ControleCourse::EnregistrerImage_Click, g);
}

QList<QWidget *> ControleCourse::ordreTabulation() const
{
    return {Pause, Vitesse, Tracer, BoutonJournal, EnregistrerImage};
}

QSettings ControleCourse::reglagesUtilisateur()
{
    // The user's own settings, not the project's settings file.
    return QSettings(QStringLiteral("Velmora"), QStringLiteral("Velmora"));
}

void ControleCourse::Pause_Click()
{
    const bool reprise = sim1_.cadence().enPause();
    fixerPause(!reprise);
    // A moment sought on the timeline stopped the clock too.
    if (reprise)
        sim1_.sim().reprendreCourse();
}

void ControleCourse::fixerPause(bool pause)
{
    sim1_.cadence().fixerPause(pause);
    // The frame the last ticks left waiting shows the paused run.
    if (pause)
        sim1_.montrerImage();
    Pause->setText(pause ? QStringLiteral("Reprendre") : QStringLiteral("Pause"));
    Pause->setAccessibleName(Pause->text());
}

void ControleCourse::retablir(bool enCourse, bool pause)
{
    fixerPause(enCourse && pause);
    Pause->setEnabled(enCourse);
}

void ControleCourse::Vitesse_Change()
{
    sim1_.cadence().fixerFacteur(Vitesse->currentData().toInt());
    if (!restauration_)
        reglagesUtilisateur().setValue(CleVitesse, Vitesse->currentData().toInt());
}

void ControleCourse::Tracer_Click()
{
    sim1_.suivi().activerTraces(Tracer->isChecked());
    if (!restauration_)
        reglagesUtilisateur().setValue(CleTracer, Tracer->isChecked());
}

void ControleCourse::BoutonJournal_Click()
{
    Journal &j = sim1_.journal();
    // Made at the first warning, maybe long ago: put it beside the panel
    // where the panel stands now, not over it.
    if (!j.isVisible())
        placerACote(j, window());
    j.show();
    j.raise();
}

void ControleCourse::EnregistrerImage_Click()
{
    // Taken before the dialog, so that the picture is the one the user saw.
    const QImage image = sim1_.sim().surface().imageAffichee();
    const QString choisi = nomFichierEnregistrement(window(), QStringLiteral("Enregistrer l'image"), QDir::homePath(),
                                                    QStringLiteral("Images PNG (*.png)"), QStringLiteral("png"));
    if (choisi.isEmpty())
        return;
    const QString chemin = nomImagePng(choisi);
    SystemeFichiers &fs = sim1_.sim().systemeFichiers();
    if (!enregistrerImagePng(fs, image, chemin)) {
        const EchecEcriture echec = fs.dernierEchec();
        sim1_.sim().messages().information(
            QStringLiteral("Impossible d'enregistrer l'image ") + QDir::toNativeSeparators(chemin)
            + (echec.genre == EchecEcriture::Genre::Aucun ? QString() : QStringLiteral(" : ") + raisonEchec(echec)));
    }
}

void ControleCourse::courseChangee(bool enCourse)
{
    // A new run, or the end of one, is never paused.
    retablir(enCourse, false);
}

void ControleCourse::compteChange(int nombre)
{
    BoutonJournal->setText(QStringLiteral("Journal (%1)").arg(nombre));
    BoutonJournal->setAccessibleName(BoutonJournal->text());
}

} // namespace vel
