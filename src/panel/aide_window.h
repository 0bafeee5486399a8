#pragma once
// The help viewer: our own window over the program's help file, with its
// table of contents, the page and a search field. Afficher_Aide is the
// program's one entry point to it.

#include "model/num16.h"
#include "panel/document_aide.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QVariant>
#include <QWidget>

class QLayout;

namespace vel {

/// Help commands understood by the viewer.
namespace commandes_aide {
constexpr Entier Sommaire = 3;         // the contents of the file
constexpr Entier MotClePartiel = 261;  // search for a keyword
} // namespace commandes_aide

/// The page of the help: it reads only what the help's bounds allow (the
/// toolkit would read any file an image names, a device included), and
/// reports what it refused.
class PageAide : public QTextBrowser {
    Q_OBJECT
public:
    explicit PageAide(QWidget *parent = nullptr) : QTextBrowser(parent) {}
    /// The help's own directory, the only one its files are read from.
    QString repertoire;
    /// Shows the page, its images read through our bounds before the page
    /// is laid out.
    void afficher(const QString &html);
    QVariant loadResource(int type, const QUrl &nom) override;
signals:
    void refus(const QString &raison);
};

/// Its controls are found by their object names: "Sommaire", "Page",
/// "Recherche", "Suivant", "Etat" and "Fermer".
class Aide : public QWidget {
    Q_OBJECT
public:
    explicit Aide(QWidget *parent = nullptr);

    /// Reads the help file again and shows its contents; a file that cannot
    /// be read is reported in the page itself.
    void ouvrir(const QString &chemin);
    /// Looks for the text from the place shown on, going round at the end,
    /// letter case and accents aside; false when the page does not hold it.
    bool rechercher(const QString &texte);
    /// The keyword typed in the search field and looked for.
    void chercherMotCle(const QString &motCle);
    const DocumentAide &document() const { return document_; }
    /// Sizes and places the viewer for its screen, beside that window.
    void placer(const QWidget *aCote);

private slots:
    void chercherSaisie();
    void allerA(QTreeWidgetItem *entree);
    void entreeChoisie(QTreeWidgetItem *entree);
    void pageDefilee(int valeur);
    void suivreLien(const QUrl &lien);
    void signalerRefus(const QString &raison);

private:
    QLayout *construireRecherche();
    QWidget *construireSommaireEtPage();
    QLayout *construireBas();
    void relier();
    /// Makes current the entry of the contents whose part holds this place
    /// of the page.
    void suivre(int position);

    QTreeWidget *Sommaire = nullptr;
    PageAide *Page = nullptr;
    QLineEdit *Recherche = nullptr;
    QPushButton *Suivant = nullptr;
    QLabel *Etat = nullptr;
    QPushButton *Fermer = nullptr;

    DocumentAide document_;
    QString textePlie_;
    QList<QTreeWidgetItem *> entrees_;  // one per entry of document_.sommaire
    QList<int> positions_;              // where each one starts in the page, -1 if nowhere
    bool suit_ = false;                 // the contents follow the page, not the reverse
};

/// Opens the help viewer on the help file of the program directory
/// (command 3: its contents; command 261: the search for a keyword). The
/// viewer is one window, reused and brought to the front at every call.
/// Returns the viewer shown.
Aide *Afficher_Aide(QWidget *fenetre, Entier commande, const QString &motCle,
                    const QString &repertoireProgramme);

} // namespace vel
