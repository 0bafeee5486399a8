#include "editor/foutil_window.h"

#include "editor/dessinrobot_window.h"
#include "editor/dessintable_window.h"
#include "editor/nouveauprojet_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace vel {

// --- EditeurProjet -----------------------------------------------------------

EditeurProjet::EditeurProjet(LiensEditeur liens, QObject *parent)
    : QObject(parent), liens_(std::move(liens)), fichiersProjet_(liens_.repertoireProgramme)
{
}

EditeurProjet::~EditeurProjet()
{
    delete outils_.data();
    delete nouveau_.data();
    delete table_.data();
    delete robot_.data();
}

void EditeurProjet::proteger(const std::function<void()> &gestionnaire)
{
    if (liens_.garde)
        liens_.garde(gestionnaire);
    else
        gestionnaire();
}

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

Foutil &EditeurProjet::outils()
{
    if (!outils_) {
        outils_ = new Foutil(*this);
        // The toolbox stands at the right of the screen, clear of the
        // drawing windows, which start at its top-left corner.
        QScreen *s = QGuiApplication::primaryScreen();
        const QRect ecran = s ? s->availableGeometry() : QRect(0, 0, 1366, 768);
        outils_->move(ecran.right() + 1 - outils_->width() - 8, ecran.top());
        outils_->Form_Load();
    }
    return *outils_;
}

nouveauProjet &EditeurProjet::nouveau()
{
    if (!nouveau_) {
        nouveau_ = new nouveauProjet(*this);
        // Beside the toolbox, on its left.
        if (outils_)
            nouveau_->move(std::max(0, outils_->x() - nouveau_->width() - 16), outils_->y() + 60);
    }
    return *nouveau_;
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

void ouvrirEditeurProjet(QWidget &panneau, QWidget &simulateur, const QString &repertoireProgramme,
                         ServiceMessages &messages, std::function<void(const std::function<void()> &)> garde)
{
    auto *editeur = panneau.findChild<EditeurProjet *>(QString(), Qt::FindDirectChildrenOnly);
    if (!editeur) {
        LiensEditeur liens;
        liens.repertoireProgramme = repertoireProgramme;
        liens.messages = &messages;
        liens.garde = std::move(garde);
        QPointer<QWidget> p(&panneau), sim(&simulateur);
        liens.retour = [p, sim] {
            if (sim)
                sim->show();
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

void texteSous(QPainter &p, const QRect &r, const QString &texte)
{
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, texte);
}

/// A beacon seen from the side: a mast on a foot, its light and its waves.
void balise(QPainter &p, const QRect &r, const QString &mots)
{
    const int h = r.height();
    const QRect image(r.left(), r.top(), h * 3 / 4, h);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 192, 128));
    p.drawRect(QRectF(image.center().x() - h * 0.08, image.top() + h * 0.35, h * 0.16, h * 0.5));
    p.drawRect(QRectF(image.center().x() - h * 0.2, image.bottom() - h * 0.15, h * 0.4, h * 0.15));
    p.setBrush(QColor(255, 60, 0));
    p.drawEllipse(QPointF(image.center().x(), image.top() + h * 0.25), h * 0.12, h * 0.12);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(image.center().x() - h * 0.3, image.top() + h * 0.0, h * 0.6, h * 0.5), 30 * 16, 120 * 16);
    texteSous(p, QRect(image.right() + 2, r.top(), r.width() - image.width() - 2, h), mots);
}

} // namespace

// --- Foutil ------------------------------------------------------------------

Foutil::Foutil(EditeurProjet &editeur) : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
                                        editeur_(editeur)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Boîte à outils"));

    Ligne_verticale = new ImageItem(QStringLiteral("Ligne_verticale"), QStringLiteral("Ligne verticale"),
                                    [](QPainter &p, const QRect &r) {
                                        p.setPen(QPen(Qt::black, 2));
                                        p.drawLine(r.center().x(), r.top() + 2, r.center().x(), r.bottom() - 2);
                                    },
                                    this);
    Ligne_horizontale = new ImageItem(QStringLiteral("Ligne_horizontale"), QStringLiteral("Ligne horizontale"),
                                      [](QPainter &p, const QRect &r) {
                                          p.setPen(QPen(Qt::black, 2));
                                          p.drawLine(r.left() + 4, r.center().y(), r.right() - 4, r.center().y());
                                      },
                                      this);
    Rectangle = new ImageItem(QStringLiteral("Rectangle"), QStringLiteral("Rectangle"),
                              [](QPainter &p, const QRect &r) {
                                  p.setPen(QPen(Qt::black, 1));
                                  p.drawRect(r.adjusted(1, 3, -1, -3));
                                  texteSous(p, r, QStringLiteral("Rectangle"));
                              },
                              this);
    Cercle = new ImageItem(QStringLiteral("Cercle"), QStringLiteral("Cercle"),
                           [](QPainter &p, const QRect &r) {
                               const int d = r.height() - 4;
                               p.setPen(QPen(Qt::black, 1));
                               p.drawEllipse(QRect(r.left() + 2, r.top() + 2, d, d));
                               texteSous(p, r.adjusted(d + 4, 0, 0, 0), QStringLiteral("Cercle"));
                           },
                           this);
    BalDroite = new ImageItem(QStringLiteral("BalDroite"), QStringLiteral("Balise Droite"),
                              [](QPainter &p, const QRect &r) { balise(p, r, QStringLiteral("Balise Droite")); },
                              this);
    BalGauche = new ImageItem(QStringLiteral("BalGauche"), QStringLiteral("Balise Gauche"),
                              [](QPainter &p, const QRect &r) { balise(p, r, QStringLiteral("Balise Gauche")); },
                              this);
    chx_dessinTable = new QRadioButton(QStringLiteral("Table"), this);
    chx_dessinRobot = new QRadioButton(QStringLiteral("Robot"), this);
    Enregistrer = new QPushButton(QStringLiteral("Enregistrer"), this);
    Fermer = new QPushButton(QStringLiteral("Fermer"), this);

    // A text box under its caption label, which names it.
    auto champ = [this](const QString &legende) {
        auto *l = new QLabel(legende, this);
        l->setWordWrap(true);
        auto *e = new QLineEdit(this);
        l->setBuddy(e);
        e->setAccessibleName(legende);
        return std::pair{l, e};
    };
    auto [lLongueur, eLongueur] = champ(QStringLiteral("Longueur item:"));
    auto [lLargeur, eLargeur] = champ(QStringLiteral("Largeur item:"));
    auto [lRayon, eRayon] = champ(QStringLiteral("Rayon item"));
    auto [lAngle, eAngle] = champ(QStringLiteral("Angle d'incidence:"));
    Longueur_item = eLongueur;
    largeur_item = eLargeur;
    rayon_item = eRayon;
    angle_incidence = eAngle;
    lb_coul = new QLabel(QStringLiteral("Couleur:"), this);
    Couleur = new QComboBox(this);
    Couleur->setEditable(true);
    Couleur->setInsertPolicy(QComboBox::NoInsert);
    Couleur->setAccessibleName(QStringLiteral("Couleur:"));
    Couleur->lineEdit()->setAccessibleName(QStringLiteral("Couleur:"));
    lb_coul->setBuddy(Couleur);
    auto [lLongueurAire, eLongueurAire] = champ(QStringLiteral("Longueur Aire:"));
    auto [lLargeurAire, eLargeurAire] = champ(QStringLiteral("Largeur Aire:"));
    Longueur_aire = eLongueurAire;
    largeur_aire = eLargeurAire;
    Appliquer = new QPushButton(QStringLiteral("Appliquer"), this);

    auto *gauche = new QVBoxLayout;
    gauche->setSpacing(2);
    for (QWidget *w : std::initializer_list<QWidget *>{Ligne_verticale, Ligne_horizontale, Rectangle, Cercle,
                                                       BalDroite, BalGauche})
        gauche->addWidget(w, 1);
    gauche->addSpacing(4);
    gauche->addWidget(chx_dessinTable);
    gauche->addWidget(chx_dessinRobot);
    gauche->addStretch(0);
    gauche->addWidget(Enregistrer);
    gauche->addWidget(Fermer);
    auto *droite = new QVBoxLayout;
    droite->setSpacing(1);
    for (QWidget *w : std::initializer_list<QWidget *>{lLongueur, Longueur_item, lLargeur, largeur_item, lRayon,
                                                       rayon_item, lAngle, angle_incidence, lb_coul, Couleur,
                                                       lLongueurAire, Longueur_aire, lLargeurAire, largeur_aire})
        droite->addWidget(w);
    droite->addStretch(1);
    droite->addWidget(Appliquer);
    auto *colonnes = new QHBoxLayout(this);
    colonnes->setContentsMargins(4, 4, 4, 4);
    colonnes->setSpacing(6);
    colonnes->addLayout(gauche, 1);
    colonnes->addLayout(droite, 1);

    connect(chx_dessinTable, &QRadioButton::toggled, this, [this](bool choisi) {
        if (choisi)
            editeur_.proteger([this] { chx_dessinTable_Click(); });
    });
    connect(chx_dessinRobot, &QRadioButton::toggled, this, [this](bool choisi) {
        if (choisi)
            editeur_.proteger([this] { chx_dessinRobot_Click(); });
    });
    connect(Appliquer, &QPushButton::clicked, this, [this] { editeur_.proteger([this] { Appliquer_Click(); }); });
    connect(Enregistrer, &QPushButton::clicked, this, [this] { editeur_.proteger([this] { Enregistrer_Click(); }); });
    connect(Fermer, &QPushButton::clicked, this, [this] { editeur_.proteger([this] { Fermer_Click(); }); });

    // Picking an entry selects the whole of it; the selection is followed
    // so that it still counts once the focus has moved to another field.
    connect(Couleur, &QComboBox::activated, this, [this] {
        Couleur->lineEdit()->selectAll();
        suivreSelection();
    });
    connect(Couleur->lineEdit(), &QLineEdit::selectionChanged, this, [this] {
        if (Couleur->lineEdit()->hasFocus())
            suivreSelection();
    });
    connect(Couleur->lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (!Couleur->lineEdit()->hasFocus())
            suivreSelection();
    });

    // The designed size, widened only as far as the captions need with the
    // fonts of this system.
    const QSize voulu(twips(2745), twips(6255));
    setFixedSize(voulu.expandedTo(sizeHint()));
}

void Foutil::suivreSelection()
{
    QLineEdit *e = Couleur->lineEdit();
    debutSelection_ = e->selectionStart();
    longueurSelection_ = debutSelection_ < 0 ? 0 : static_cast<int>(e->selectedText().size());
}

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

void Foutil::Form_Load()
{
    chx_dessinTable->setChecked(true);
    Couleur->addItems(nomsCouleurs());
    Couleur->setCurrentIndex(-1);
    Couleur->setEditText(QString());
}

void Foutil::chx_dessinTable_Click()
{
    editeur_.table().show();
    editeur_.robot().hide();
}

void Foutil::chx_dessinRobot_Click()
{
    editeur_.table().hide();
    editeur_.robot().show();
}

void Foutil::Appliquer_Click()
{
    const TailleAire t = calculerTailleAire(largeur_aire->text(), Longueur_aire->text());
    if (!t.refus.isEmpty()) {
        editeur_.messages().information(t.refus);
        return;
    }
    if (chx_dessinTable->isChecked())
        editeur_.table().placer(t.W, t.H);
    else if (chx_dessinRobot->isChecked())
        editeur_.robot().placer(t.W, t.H);
}

void Foutil::Enregistrer_Click()
{
    if (!chx_dessinTable->isChecked())
        return;
    nouveauProjet &n = editeur_.nouveau();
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
    editeur_.proteger([this] { Form_Unload(); });
}

} // namespace vel
