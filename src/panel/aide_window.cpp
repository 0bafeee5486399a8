#include "panel/aide_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QTextDocument>
#include <QVBoxLayout>

namespace vel {

Aide::Aide(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Aide de Velmora"));

    auto *lRecherche = new QLabel(QStringLiteral("Rechercher :"), this);
    Recherche = new QLineEdit(this);
    lRecherche->setBuddy(Recherche);
    Recherche->setAccessibleName(QStringLiteral("Rechercher :"));
    Suivant = new QPushButton(QStringLiteral("Suivant"), this);
    Suivant->setToolTip(QStringLiteral("Cherche le texte plus loin dans l'aide"));
    Etat = new QLabel(this);
    // Its text is its name, so that assistive tools read the answer.
    Etat->setAccessibleDescription(QStringLiteral("État de la recherche"));

    Sommaire = new QTreeWidget(this);
    Sommaire->setHeaderLabel(QStringLiteral("Sommaire"));
    Sommaire->setAccessibleName(QStringLiteral("Sommaire"));
    Page = new QTextBrowser(this);
    Page->setAccessibleName(QStringLiteral("Page d'aide"));
    Page->setOpenLinks(true);
    Page->setOpenExternalLinks(false);
    Fermer = new QPushButton(QStringLiteral("Fermer"), this);

    auto *haut = new QHBoxLayout;
    haut->addWidget(lRecherche);
    haut->addWidget(Recherche, 1);
    haut->addWidget(Suivant);
    auto *partage = new QSplitter(Qt::Horizontal, this);
    partage->setAccessibleName(QStringLiteral("Sommaire et page"));
    partage->addWidget(Sommaire);
    partage->addWidget(Page);
    partage->setStretchFactor(1, 1);
    partage->setSizes({220, 560});
    auto *bas = new QHBoxLayout;
    bas->addWidget(Etat, 1);
    bas->addWidget(Fermer);
    auto *colonne = new QVBoxLayout(this);
    colonne->addLayout(haut);
    colonne->addWidget(partage, 1);
    colonne->addLayout(bas);

    connect(Recherche, &QLineEdit::returnPressed, this, [this] { rechercher(Recherche->text()); });
    connect(Suivant, &QPushButton::clicked, this, [this] { rechercher(Recherche->text()); });
    connect(Sommaire, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *e) { allerA(e); });
    connect(Sommaire, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *e) { allerA(e); });
    connect(Fermer, &QPushButton::clicked, this, &QWidget::close);

    resize(820, 640);
}

void Aide::placer(const QWidget *aCote)
{
    // Beside the window that asked, right or left where the screen leaves
    // room for a readable page, so that the panel stays in reach; otherwise
    // in the middle of the screen.
    QScreen *ecran = aCote && aCote->screen() ? aCote->screen() : QGuiApplication::primaryScreen();
    const QRect dispo = ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
    const int hauteur = std::min(640, dispo.height() - 60);
    constexpr int LargeurMin = 600, LargeurVoulue = 820, Marge = 20;
    if (aCote) {
        const QRect cadre = aCote->frameGeometry();
        const int top = std::max(dispo.top(), std::min(cadre.top(), dispo.bottom() - hauteur - 40));
        const int aDroite = dispo.right() - cadre.right() - Marge;
        const int aGauche = cadre.left() - dispo.left() - Marge;
        if (aDroite >= LargeurMin) {
            resize(std::min(LargeurVoulue, aDroite), hauteur);
            move(cadre.right() + 1, top);
            return;
        }
        if (aGauche >= LargeurMin) {
            resize(std::min(LargeurVoulue, aGauche), hauteur);
            move(cadre.left() - Marge / 2 - width(), top);
            return;
        }
    }
    resize(std::min(LargeurVoulue, dispo.width() - 40), hauteur);
    move(dispo.center() - rect().center());
}

void Aide::ouvrir(const QString &chemin)
{
    document_ = lireAide(chemin);
    Sommaire->clear();
    Etat->clear();
    if (!document_.lu) {
        Page->setPlainText(document_.erreur);
        Etat->setText(document_.erreur);
        return;
    }
    Page->setHtml(document_.html);
    QTreeWidgetItem *parents[4] = {nullptr, nullptr, nullptr, nullptr};
    for (const EntreeSommaire &e : document_.sommaire) {
        QTreeWidgetItem *parent = nullptr;
        for (int n = e.niveau - 1; n >= 1 && !parent; --n)
            parent = parents[n];
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Sommaire);
        item->setText(0, e.titre);
        item->setData(0, Qt::UserRole, e.ancre);
        parents[e.niveau] = item;
        for (int n = e.niveau + 1; n <= 3; ++n)
            parents[n] = nullptr;
    }
    Sommaire->expandToDepth(0);
}

void Aide::allerA(QTreeWidgetItem *entree)
{
    if (entree)
        Page->scrollToAnchor(entree->data(0, Qt::UserRole).toString());
}

bool Aide::rechercher(const QString &texte)
{
    if (texte.isEmpty()) {
        Etat->clear();
        return false;
    }
    bool trouve = Page->find(texte);
    if (!trouve) {
        // Round again from the top.
        QTextCursor debut = Page->textCursor();
        debut.movePosition(QTextCursor::Start);
        Page->setTextCursor(debut);
        trouve = Page->find(texte);
    }
    Etat->setText(trouve ? QString() : QStringLiteral("« %1 » ne figure pas dans l'aide.").arg(texte));
    return trouve;
}

Aide *Afficher_Aide(QWidget *fenetre, Entier commande, const QString &motCle, const QString &repertoireProgramme)
{
    // One viewer for the program. It stands on its own, so that hiding the
    // panel does not hide it, and goes away when closed or at the end.
    static QPointer<Aide> visionneuse;
    if (!visionneuse) {
        visionneuse = new Aide;
        visionneuse->setAttribute(Qt::WA_DeleteOnClose);
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, visionneuse,
                             &QObject::deleteLater);
        if (fenetre && fenetre->screen())
            visionneuse->setScreen(fenetre->screen());
        visionneuse->placer(fenetre ? fenetre->window() : nullptr);
    }
    visionneuse->ouvrir(cheminAide(repertoireProgramme));
    if (commande == commandes_aide::MotClePartiel && visionneuse->document().lu) {
        visionneuse->Recherche->setText(motCle);
        visionneuse->rechercher(motCle);
    }
    visionneuse->show();
    visionneuse->raise();
    visionneuse->activateWindow();
    return visionneuse;
}

} // namespace vel
