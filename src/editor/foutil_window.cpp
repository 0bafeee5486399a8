/*
 * Runs the project editor's windows: creates them on demand, places them beside each other on the
 * screen and turns clicks in the toolbox into calls on the drawing shown. The control panel enters
 * through ouvrirEditeurProjet, which hides the simulator side and keeps one EditeurProjet as a
 * child of the panel; closing the toolbox runs a callback that shows that side again. The windows
 * are held by QPointer, so one that was destroyed reads as null and is built anew at the next
 * request. Foutil reaches the other windows through the editor, and its button and item handlers
 * run through the shared error guard.
 */
#include "editor/foutil_window.h"

#include "editor/dessinrobot_window.h"
#include "editor/dessintable_window.h"
#include "editor/fichier_dessin.h"
#include "editor/nouveauprojet_window.h"
#include "ui/placement.h"
#include "ui/qt_placement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

namespace vel {

// --- EditeurProjet -----------------------------------------------------------

EditeurProjet::EditeurProjet(LiensEditeur liens, QObject *parent)
    : QObject(parent), liens_(std::move(liens)), fichiersProjet_(liens_.repertoireProgramme)
{
}

// The toolbox has no parent widget, so Qt does not delete it with the panel; the editor deletes
// its windows itself. A window already destroyed has left its QPointer null, and deleting null
// does nothing. The toolbox holds a reference to the editor, so it must be gone before the
// editor's members are.
EditeurProjet::~EditeurProjet()
{
    delete outils_.data();
    delete nouveau_.data();
    delete table_.data();
    delete robot_.data();
}

// The callback may be left unset in LiensEditeur; calling an empty std::function would throw.
void EditeurProjet::retour()
{
    if (liens_.retour)
        liens_.retour();
}

void EditeurProjet::ouvrir()
{
    Foutil &o = outils();
    o.show();
    o.raise();
    o.activateWindow();
}

// Form_Load runs after outils_ is assigned, not from the constructor: checking "Table" there
// triggers chx_dessinTable_Click, which ends in placerOutils, and that returns at once while
// outils_ is null.
Foutil &EditeurProjet::outils()
{
    if (!outils_) {
        outils_ = new Foutil(*this);
        outils_->Form_Load();
        placerOutils();
    }
    return *outils_;
}

namespace {

// Between the windows; also room for a frame the window manager has not
// drawn yet.
constexpr int EcartFenetres = 12;

// A widget not yet shown has no frame to measure, so one is estimated: a hidden window of 200 x
// 400 counts as 212 x 436, the larger height share being for the title bar.
QSize tailleCadre(const QWidget &w)
{
    return w.isVisible() ? w.frameGeometry().size() : w.size() + QSize(EcartFenetres, 3 * EcartFenetres);
}

} // namespace

int EditeurProjet::largeurReserveeOutils() const
{
    return outils_ ? tailleCadre(*outils_).width() + EcartFenetres : 0;
}

// Call it again after a drawing window is shown, hidden or resized: the position comes from
// whichever drawing is visible at that moment, the table being tested first.
void EditeurProjet::placerOutils()
{
    if (!outils_)
        return;
    QWidget *dessin = nullptr;
    if (table_ && table_->isVisible())
        dessin = table_.data();
    else if (robot_ && robot_->isVisible())
        dessin = robot_.data();
    // The drawing window decides the screen, so that with several monitors the toolbox joins it
    // there.
    const QRect ecran = ecranDisponible(dessin ? dessin : outils_.data());
    const QSize cadre = tailleCadre(*outils_);
    // At the right of the drawing window, its top at the same height;
    // pushed back inside the screen when it would leave it.
    const QRect d = dessin ? dessin->frameGeometry() : QRect(ecran.topLeft(), QSize(0, 0));
    // QRect::right() is left + width - 1, hence the + 1. A drawing at 0 and 800 wide gives 799 + 1
    // + 12 = 812; on a screen 1000 wide with a toolbox frame of 200, the limit 1000 - 200 brings
    // that back to 800. The outer max lets the left edge win when the toolbox is wider than the
    // screen. Without a drawing, the empty rectangle gives the screen's left edge + 12.
    const int x = std::max(ecran.left(), std::min(d.right() + 1 + EcartFenetres, ecran.right() + 1 - cadre.width()));
    const int y = std::max(ecran.top(), std::min(d.top(), ecran.bottom() + 1 - cadre.height()));
    // Clear of the other windows shown, where the screen has room.
    outils_->move(positionLibre(QPoint(x, y), dessin ? d : QRect(), cadre, ecran, cadresMontres(*outils_)));
}

// Creates and places the window but leaves showing it to Enregistrer_Click.
nouveauProjet &EditeurProjet::nouveau()
{
    if (!nouveau_) {
        nouveau_ = new nouveauProjet(*this);
        placerNouveau();
    }
    return *nouveau_;
}

void EditeurProjet::placerNouveau()
{
    // Beside the toolbox, on its right when there is room, else on its
    // left.
    if (!outils_ || !nouveau_)
        return;
    const QRect ecran = ecranDisponible(outils_.data());
    const QRect o = outils_->frameGeometry();
    const QSize cadre = tailleCadre(*nouveau_);
    // With a toolbox from 700 to 899 on a screen 1000 wide, x starts at 912; a frame 300 wide
    // would end at 1212, so it goes left instead, to 700 - 12 - 300 = 388.
    int x = o.right() + 1 + EcartFenetres;
    if (x + cadre.width() > ecran.right() + 1)
        x = std::max(ecran.left(), o.left() - EcartFenetres - cadre.width());
    // Sits 60 pixels below the toolbox's top, raised when the bottom would leave the screen: with
    // a toolbox top at 100, a screen 800 high and a frame 700 high, y is 100 and not 160.
    nouveau_->move(x, std::min(o.top() + 60, std::max(ecran.top(), ecran.bottom() + 1 - cadre.height())));
}

dessinTable &EditeurProjet::table()
{
    if (!table_)
        table_ = new dessinTable(*this);
    return *table_;
}

dessinRobot &EditeurProjet::robot()
{
    if (!robot_)
        robot_ = new dessinRobot(*this);
    return *robot_;
}

namespace {

/// The windows the editor hid with the simulator, kept by the panel.
class CompagnonsCaches : public QObject {
public:
    // The static_cast in ouvrirEditeurProjet rests on this name alone, so no other direct child of
    // the panel may bear it.
    static inline const QString Nom = QStringLiteral("velmora-compagnons-caches");
    explicit CompagnonsCaches(QObject *parent) : QObject(parent) { setObjectName(Nom); }
    // QPointer, so that a companion destroyed while the editor is open is skipped when the others
    // come back.
    std::vector<QPointer<QWidget>> fenetres;
};

} // namespace

// The directory, message service and guard are taken at the first opening and kept by the editor;
// later openings reuse it and ignore those arguments. The message service is stored as a pointer
// and must outlive the editor.
void ouvrirEditeurProjet(QWidget &panneau, QWidget &simulateur, const QString &repertoireProgramme,
                         ServiceMessages &messages, Garde garde, const std::vector<QWidget *> &compagnons)
{
    auto *editeur = panneau.findChild<EditeurProjet *>(QString(), Qt::FindDirectChildrenOnly);
    // Refilled at each opening: those shown now come back at "Fermer".
    // Found by its name: the keeper has no meta-object of its own to cast to.
    auto *caches = static_cast<CompagnonsCaches *>(
        panneau.findChild<QObject *>(CompagnonsCaches::Nom, Qt::FindDirectChildrenOnly));
    if (!caches)
        caches = new CompagnonsCaches(&panneau);
    caches->fenetres.clear();
    // A companion that is already hidden is not listed, so leaving the editor does not make it
    // appear.
    for (QWidget *w : compagnons)
        if (w && w->isVisible()) {
            caches->fenetres.emplace_back(w);
            w->hide();
        }
    if (!editeur) {
        LiensEditeur liens;
        liens.repertoireProgramme = repertoireProgramme;
        liens.messages = &messages;
        liens.proteger = std::move(garde);
        QPointer<QWidget> p(&panneau), sim(&simulateur);
        QPointer<CompagnonsCaches> c(caches);
        // The callback lives in the editor and can run after the simulator is destroyed, hence the
        // guarded pointers. The exchange empties the list before showing its windows, so a second
        // call does not show them again.
        liens.retour = [p, sim, c] {
            if (sim)
                sim->show();
            if (c)
                for (const QPointer<QWidget> &w : std::exchange(c->fenetres, {}))
                    if (w)
                        w->show();
            if (p) {
                p->show();
                p->setEnabled(true);
            }
        };
        editeur = new EditeurProjet(std::move(liens), &panneau);
    }
    panneau.hide();
    panneau.setEnabled(false);
    simulateur.hide();
    editeur->ouvrir();
}

// --- Item pictures -----------------------------------------------------------

namespace {

// The text is centred in the whole of r; a caller that wants it beside a figure passes the
// narrower rectangle.
void texteSous(QPainter &p, const QRect &r, const QString &texte)
{
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, texte);
}

/// A beacon seen from the side: a mast on a foot, its light and its waves.
void balise(QPainter &p, const QRect &r, const QString &mots)
{
    // The proportions follow the height. For h = 40 the picture is 30 wide; the mast is 6.4 wide
    // and starts 14 below the top, and the light, centred 10 below with a radius of 4.8, reaches
    // 14.8 and so covers the mast's tip. The words take the remaining width.
    const int h = r.height();
    const QRect image(r.left(), r.top(), h * 3 / 4, h);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 192, 128));
    p.drawRect(QRectF(image.center().x() - h * 0.08, image.top() + h * 0.35, h * 0.16, h * 0.5));
    p.drawRect(QRectF(image.center().x() - h * 0.2, image.bottom() - h * 0.15, h * 0.4, h * 0.15));
    p.setBrush(QColor(255, 60, 0));
    p.drawEllipse(QPointF(image.center().x(), image.top() + h * 0.25), h * 0.12, h * 0.12);
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: from 30 to
    // 150 degrees, an arc centred above the light.
    p.drawArc(QRectF(image.center().x() - h * 0.3, image.top() + h * 0.0, h * 0.6, h * 0.5), 30 * 16, 120 * 16);
    texteSous(p, QRect(image.right() + 2, r.top(), r.width() - image.width() - 2, h), mots);
}

} // namespace

// --- Foutil ------------------------------------------------------------------

namespace {

/// A text box under its caption label, which names it; a tooltip when it
/// needs more than its caption.
std::pair<QLabel *, QLineEdit *> champ(QWidget *fenetre, const QString &nom, const QString &legende,
                                       const QString &bulle = {})
{
    // Creates the pair without placing it; the caller adds both to a layout. Captions with a
    // tooltip are not wrapped: they are the short ones that share a row with their field.
    auto *l = new QLabel(legende, fenetre);
    auto *e = new QLineEdit(fenetre);
    e->setObjectName(nom);
    l->setBuddy(e);
    e->setAccessibleName(legende);
    if (bulle.isEmpty())
        l->setWordWrap(true);
    else
        e->setToolTip(bulle);
    return {l, e};
}

void ajouter(QBoxLayout *l, std::initializer_list<QWidget *> controles)
{
    for (QWidget *w : controles)
        l->addWidget(w);
}

} // namespace

// Both columns are built before relier, which connects the controls they create. The connections
// in turn exist before Form_Load, so that its first choice of "Table" goes through the normal
// handler.
Foutil::Foutil(EditeurProjet &editeur) : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
                                        editeur_(editeur)
{
    // Closing the window destroys it with its contents, while "Fermer" merely hides it and keeps
    // the fields as typed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Boîte à outils"));

    auto *colonnes = new QHBoxLayout(this);
    colonnes->setContentsMargins(4, 4, 4, 4);
    colonnes->setSpacing(6);
    colonnes->addLayout(construireItems(), 1);
    colonnes->addLayout(construireChamps(), 1);
    relier();

    // The first field has the focus, not an item that Enter would place.
    Longueur_item->setFocus();

    // The designed size, widened only as far as the captions need with the
    // fonts of this system.
    const QSize voulu(twips(2745), twips(6255));
    // Takes the larger of the two sizes in each direction, and must follow the building of the
    // columns, since sizeHint() depends on them.
    setFixedSize(voulu.expandedTo(sizeHint()));
}

QLayout *Foutil::construireItems()
{
    // The order of these calls is the order of the items in the column, and relier connects what
    // it finds in items_.
    auto item = [this](const char *nom, const QString &legende, ImageItem::Dessin dessin) {
        items_ << new ImageItem(QString::fromLatin1(nom), legende, std::move(dessin), this);
    };
    item("Ligne_verticale", QStringLiteral("Ligne verticale"), [](QPainter &p, const QRect &r) {
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(r.center().x(), r.top() + 2, r.center().x(), r.bottom() - 2);
    });
    item("Ligne_horizontale", QStringLiteral("Ligne horizontale"), [](QPainter &p, const QRect &r) {
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(r.left() + 4, r.center().y(), r.right() - 4, r.center().y());
    });
    item("Rectangle", QStringLiteral("Rectangle"), [](QPainter &p, const QRect &r) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(r.adjusted(1, 3, -1, -3));
        texteSous(p, r, QStringLiteral("Rectangle"));
    });
    item("Cercle", QStringLiteral("Cercle"), [](QPainter &p, const QRect &r) {
        // For a row 40 high, the circle is 36 across and starts 2 from the left; its caption
        // begins at 40, clear of it.
        const int d = r.height() - 4;
        p.setPen(QPen(Qt::black, 1));
        p.drawEllipse(QRect(r.left() + 2, r.top() + 2, d, d));
        texteSous(p, r.adjusted(d + 4, 0, 0, 0), QStringLiteral("Cercle"));
    });
    item("BalDroite", QStringLiteral("Balise Droite"),
         [](QPainter &p, const QRect &r) { balise(p, r, QStringLiteral("Balise Droite")); });
    item("BalGauche", QStringLiteral("Balise Gauche"),
         [](QPainter &p, const QRect &r) { balise(p, r, QStringLiteral("Balise Gauche")); });

    auto bouton = [this](auto *b, const char *nom) {
        b->setObjectName(QString::fromLatin1(nom));
        return b;
    };
    // Radio buttons with the same parent exclude each other, so checking one unchecks the other
    // and both emit toggled.
    chx_dessinTable = bouton(new QRadioButton(QStringLiteral("Table"), this), "chx_dessinTable");
    chx_dessinRobot = bouton(new QRadioButton(QStringLiteral("Robot"), this), "chx_dessinRobot");
    Enregistrer = bouton(new QPushButton(QStringLiteral("Enregistrer"), this), "Enregistrer");
    Fermer = bouton(new QPushButton(QStringLiteral("Fermer"), this), "Fermer");

    auto *gauche = new QVBoxLayout;
    gauche->setSpacing(2);
    for (ImageItem *i : items_)
        gauche->addWidget(i, 1);
    gauche->addSpacing(4);
    ajouter(gauche, {chx_dessinTable, chx_dessinRobot});
    gauche->addStretch(0);
    ajouter(gauche, {Enregistrer, Fermer});
    return gauche;
}

QLayout *Foutil::construireChamps()
{
    auto [lLongueur, eLongueur] = champ(this, QStringLiteral("Longueur_item"), QStringLiteral("Longueur item:"));
    auto [lLargeur, eLargeur] = champ(this, QStringLiteral("largeur_item"), QStringLiteral("Largeur item:"));
    auto [lRayon, eRayon] = champ(this, QStringLiteral("rayon_item"), QStringLiteral("Rayon item"));
    auto [lAngle, eAngle] = champ(this, QStringLiteral("angle_incidence"), QStringLiteral("Angle d'incidence:"));
    Longueur_item = eLongueur;
    largeur_item = eLargeur;
    rayon_item = eRayon;
    angle_incidence = eAngle;
    auto *lb_coul = new QLabel(QStringLiteral("Couleur:"), this);
    Couleur = new QComboBox(this);
    Couleur->setObjectName(QStringLiteral("Couleur"));
    // Editable so that part of a text can be selected, which is what selectionCouleur returns;
    // NoInsert keeps Enter from adding typed text to the list.
    Couleur->setEditable(true);
    Couleur->setInsertPolicy(QComboBox::NoInsert);
    Couleur->setAccessibleName(QStringLiteral("Couleur:"));
    Couleur->lineEdit()->setAccessibleName(QStringLiteral("Couleur:"));
    lb_coul->setBuddy(Couleur);
    // The position at which Enter places a focused item.
    auto [lX, eX] = champ(this, QStringLiteral("X_item"), QStringLiteral("X"),
                          QStringLiteral("Abscisse de l'item placé au clavier (unités de la table, depuis le bord "
                                         "gauche de l'aire)."));
    auto [lY, eY] = champ(this, QStringLiteral("Y_item"), QStringLiteral("Y"),
                          QStringLiteral("Ordonnée de l'item placé au clavier (unités de la table, depuis le bas "
                                         "de l'aire)."));
    X_item = eX;
    Y_item = eY;
    auto [lLongueurAire, eLongueurAire] =
        champ(this, QStringLiteral("Longueur_aire"), QStringLiteral("Longueur Aire:"));
    auto [lLargeurAire, eLargeurAire] = champ(this, QStringLiteral("largeur_aire"), QStringLiteral("Largeur Aire:"));
    Longueur_aire = eLongueurAire;
    largeur_aire = eLargeurAire;
    Appliquer = new QPushButton(QStringLiteral("Appliquer"), this);
    Appliquer->setObjectName(QStringLiteral("Appliquer"));

    auto *droite = new QVBoxLayout;
    droite->setSpacing(1);
    ajouter(droite, {lLongueur, Longueur_item, lLargeur, largeur_item, lRayon, rayon_item, lAngle, angle_incidence,
                     lb_coul, Couleur});
    auto *xy = new QHBoxLayout;
    xy->setSpacing(3);
    // The cast tells fields from captions: the fields share the spare width, the captions keep
    // their own.
    for (QWidget *w : std::initializer_list<QWidget *>{lX, X_item, lY, Y_item})
        xy->addWidget(w, qobject_cast<QLineEdit *>(w) ? 1 : 0);
    droite->addSpacing(2);
    droite->addLayout(xy);
    droite->addSpacing(2);
    ajouter(droite, {lLongueurAire, Longueur_aire, lLargeurAire, largeur_aire});
    droite->addStretch(1);
    droite->addWidget(Appliquer);
    return droite;
}

// Handlers that reach the editor or its other windows go through the guard. The three colour slots
// touch just this window's state and are connected directly.
void Foutil::relier()
{
    const Garde &g = editeur_.garde();
    relierProtege(chx_dessinTable, &QRadioButton::toggled, this, &Foutil::chx_dessinTable_Click, g);
    relierProtege(chx_dessinRobot, &QRadioButton::toggled, this, &Foutil::chx_dessinRobot_Click, g);
    relierProtege(Appliquer, &QPushButton::clicked, this, &Foutil::Appliquer_Click, g);
    relierProtege(Enregistrer, &QPushButton::clicked, this, &Foutil::Enregistrer_Click, g);
    relierProtege(Fermer, &QPushButton::clicked, this, &Foutil::Fermer_Click, g);
    for (ImageItem *item : items_)
        relierProtege(item, &ImageItem::entree, this, &Foutil::placerItem, g);

    // The colour box's selection is followed so that it still counts once
    // the focus has moved to another field.
    connect(Couleur, &QComboBox::activated, this, &Foutil::couleurPrise);
    connect(Couleur->lineEdit(), &QLineEdit::selectionChanged, this, &Foutil::selectionCouleurChangee);
    connect(Couleur->lineEdit(), &QLineEdit::textChanged, this, &Foutil::texteCouleurChange);
}

// Records the selection explicitly, because selectionCouleurChangee ignores changes made while the
// line has no focus.
void Foutil::couleurPrise()
{
    Couleur->lineEdit()->selectAll();
    suivreSelection();
}

// QLineEdit drops its selection when the focus moves to another field. The line no longer has the
// focus by then, so that change is ignored and the recorded range survives.
void Foutil::selectionCouleurChangee()
{
    if (Couleur->lineEdit()->hasFocus())
        suivreSelection();
}

// Text replaced while the focus is elsewhere makes the recorded range stale, so it is read again;
// clearing the box thus leaves no selection.
void Foutil::texteCouleurChange()
{
    if (!Couleur->lineEdit()->hasFocus())
        suivreSelection();
}

// selectionStart() is -1 when nothing is selected, and the length is then 0. A five-letter word
// selected whole gives 0 and 5.
void Foutil::suivreSelection()
{
    QLineEdit *e = Couleur->lineEdit();
    debutSelection_ = e->selectionStart();
    longueurSelection_ = debutSelection_ < 0 ? 0 : static_cast<int>(e->selectedText().size());
}

// With the focus, the live selection counts; without it, the recorded range is cut out of the
// current text.
QString Foutil::selectionCouleur() const
{
    const QLineEdit *e = Couleur->lineEdit();
    if (e->hasFocus())
        return e->selectedText();
    if (debutSelection_ < 0)
        return {};
    return e->text().mid(debutSelection_, longueurSelection_);
}

ChampsItem Foutil::champsItem() const
{
    return {Longueur_item->text(), largeur_item->text(), rayon_item->text(), angle_incidence->text()};
}

// Meant to run once per toolbox, as outils() does: a second run would add the colours twice.
// Filling an empty combo box selects its first entry, so the index and the text are reset
// afterwards.
void Foutil::Form_Load()
{
    chx_dessinTable->setChecked(true);
    Couleur->addItems(nomsCouleurs());
    Couleur->setCurrentIndex(-1);
    Couleur->setEditText(QString());
}

// Goes through the editor's accessors, so a drawing window closed since its choice is created
// again here, not shown.
FenetreDessin *Foutil::dessinChoisi()
{
    if (chx_dessinTable->isChecked())
        return &editeur_.table();
    if (chx_dessinRobot->isChecked())
        return &editeur_.robot();
    return nullptr;
}

// Switching to "Robot" also calls this with false; returning then leaves the switch to the other
// handler. Both accessors create their window when needed, even the one that is just hidden.
void Foutil::chx_dessinTable_Click(bool choisi)
{
    if (!choisi)
        return;
    editeur_.table().show();
    editeur_.robot().hide();
    editeur_.placerOutils();
}

void Foutil::chx_dessinRobot_Click(bool choisi)
{
    if (!choisi)
        return;
    editeur_.table().hide();
    editeur_.robot().show();
    // Placed last, once the visible drawing is the new one.
    editeur_.placerOutils();
}

void Foutil::Appliquer_Click()
{
    // The width field goes first, the length second. A refusal text means the sizes are not used
    // and the drawing stays as it is.
    const TailleAire t = calculerTailleAire(largeur_aire->text(), Longueur_aire->text());
    if (!t.refus.isEmpty()) {
        editeur_.messages().information(t.refus);
        return;
    }
    if (FenetreDessin *d = dessinChoisi())
        d->placer(t.W, t.H);
    // The drawing window may have changed size, so the toolbox is placed beside it afresh.
    editeur_.placerOutils();
}

void Foutil::placerItem(const QString &nomItem)
{
    FenetreDessin *d = dessinChoisi();
    if (!d)
        return;
    // Typed in the file's coordinates: y upward from the area's bottom.
    const AireDessin aire = aireEnUnites(d->surface().taille());
    // An unreadable text gives no value, and the test below checks for that before comparing. Both
    // edges are accepted: 0 and the area's full extent.
    const std::optional<Entier> x = lireTaille(X_item->text());
    const std::optional<Entier> y = lireTaille(Y_item->text());
    if (!x || !y || *x < 0 || *x > aire.w || *y < 0 || *y > aire.h) {
        editeur_.messages().information(
            QStringLiteral("La position doit être sur l'aire de dessin : « X » de 0 à %1 et « Y » de 0 à %2\n(unités "
                           "de la table, depuis le coin en bas à gauche). L'item n'est pas ajouté.")
                .arg(aire.w)
                .arg(aire.h));
        return;
    }
    // The drop point is measured in twips from the top, so Y is turned over: on an area 300 units
    // high, Y = 100 lands 200 units down and Y = 300 at the top edge.
    d->zoneDessin_DragDrop(nomItem, double(TwipsParUnite) * *x, double(TwipsParUnite) * (aire.h - *y));
}

// Saves nothing by itself: it opens the new-project window. One already visible keeps the place
// the user gave it.
void Foutil::Enregistrer_Click()
{
    nouveauProjet &n = editeur_.nouveau();
    if (!n.isVisible())
        editeur_.placerNouveau();   // the toolbox may have moved since
    n.show();
    n.raise();
    n.activateWindow();
}

void Foutil::Fermer_Click()
{
    hide();
    editeur_.retour();
}

void Foutil::Form_Unload() { Fermer_Click(); }

void Foutil::closeEvent(QCloseEvent *e)
{
    // Closed by its close box: the toolbox is discarded afterwards, and the
    // next opening builds it anew.
    e->accept();
    // Qt calls closeEvent directly, not through relierProtege, so the guard is applied here by
    // hand.
    editeur_.proteger([this] { Form_Unload(); });
}

} // namespace vel
