/*
 * Lets the user place a robot and drive it move by move through the simulator, either idle or
 * recording. While idle, the robot number and its pose can be edited and the keypad is off;
 * starting a recording checks the pose, hands it to the simulator, then swaps which half is
 * enabled. Each keypad press reads the two middle boxes, switches the keypad off and passes the
 * action on. The caption of Command9 is the only record of the current state, so Debut_Fin_Enr is
 * what must change it. Hiding or closing the window leaves that state as it is.
 */
#include "panel/telecommande_window.h"

#include "model/texte.h"
#include "pilotage/enregistrement.h"
#include "panel/foption_window.h"
#include "panel/sim1_window.h"
#include "ui/qt_placement.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace vel {

namespace {

// These captions double as state: a Command9 text other than this one means a recording is in
// progress. Changing the button's text elsewhere would change what its next click does.
const QString LegendeDebut = QStringLiteral("Début Enr.");
const QString LegendeFin = QStringLiteral("Fin Enr.");

QFrame *regle(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

} // namespace

Telecommande::Telecommande(Sim1 &sim1) : QWidget(nullptr, Qt::Window), sim1_(sim1)
{
    setWindowTitle(QStringLiteral("Télécommande"));
    // The widgets come first because the next three steps dereference them. The signals are
    // connected after the initial range and value are set, so building the window does not call
    // VScroll1_Change; Form_Load makes that first call itself.
    construire();
    nommer();
    relier();
    disposer();
    // Idle: the keypad waits for "Début Enr.".
    Active_Desactive(false);
    Form_Load();
}

Telecommande::~Telecommande() = default;

Simulateur &Telecommande::sim() { return sim1_.sim(); }

void Telecommande::construire()
{
    static const char16_t *legendes[11] = {
        u"Position initiale :", u"Numéro du robot :", u"A :", u"Y :", u"X :", u"degre",
        u"cm", u"cm", u"degré", u"Action : :", u"cm",
    };
    // The positions matter: the boxes, the layout and the enabling code all pick labels by index.
    // Indexes 0 to 7 go with the number and pose, 8 to 10 with the keypad.
    for (int i = 0; i < 11; ++i)
        Label1[i] = new QLabel(QString::fromUtf16(legendes[i]), this);
    for (QFrame *&l : Line1)
        l = regle(this);

    NbRO = new CaptionLabel(QStringLiteral("1"), this);
    // Used as a spinner: the upper arrow and the Up key increase the
    // number; reached with Tab like the boxes.
    VScroll1 = new CompteurVertical(this);
    // With both ends at 1 the number cannot leave 1 until the range is set again.
    VScroll1->setRange(1, 1);
    VScroll1->setValue(1);
    VScroll1->setFocusPolicy(Qt::StrongFocus);
    VScroll1->setAccessibleName(QStringLiteral("Numéro du robot"));
    // The style draws no focus on a scroll bar: the number is framed instead.
    VScroll1->installEventFilter(this);

    auto boite = [this](const QString &texte, const QString &nom, QLabel *etiquette) {
        auto *b = new QLineEdit(texte, this);
        b->setAccessibleName(nom);
        etiquette->setBuddy(b);
        return b;
    };
    TextX = boite(QStringLiteral("100"), QStringLiteral("X"), Label1[4]);
    TextY = boite(QStringLiteral("100"), QStringLiteral("Y"), Label1[3]);
    TextA = boite(QStringLiteral("90"), QStringLiteral("A"), Label1[2]);
    Text4 = boite(QStringLiteral("90"), QStringLiteral("degré"), Label1[8]);
    Text1 = boite(QStringLiteral("100"), QStringLiteral("cm"), Label1[10]);

    // The order fixes the index given to Command4_Click, and the text itself, passed through
    // majuscules, is the action sent to the simulator. Rewording a button therefore changes the
    // command, not just its look.
    static const char16_t *actions[12] = {
        u"Avance", u"Droite", u"Fin", u"Recule", u"Pause", u"Gauche",
        u"VirAvGa", u"VirAvDr", u"VirArGa", u"VirArDr", u"Balise Droite", u"Balise Gauche",
    };
    for (int i = 0; i < 12; ++i)
        Command4[i] = new QPushButton(QString::fromUtf16(actions[i]), this);
    Command9 = new QPushButton(LegendeDebut, this);
    Command2 = new QPushButton(QStringLiteral("Masquer"), this);
}

void Telecommande::nommer()
{
    for (int i = 0; i < int(Label1.size()); ++i)
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    for (int i = 0; i < int(Command4.size()); ++i)
        Command4[i]->setObjectName(QStringLiteral("Command4_%1").arg(i));
    nommerObjets({{NbRO, "NbRO"}, {VScroll1, "VScroll1"}, {TextX, "TextX"}, {TextY, "TextY"}, {TextA, "TextA"},
                  {Text4, "Text4"}, {Text1, "Text1"}, {Command9, "Command9"}, {Command2, "Command2"}});
}

void Telecommande::relier()
{
    const Garde g = gardeDe(sim());
    // The keypad's buttons share one handler that takes the button's index.
    for (int i = 0; i < int(Command4.size()); ++i)
        connect(Command4[i], &QPushButton::clicked, this,
                [this, i, g] { proteger(g, [this, i] { Command4_Click(i); }); });
    relierProtege(VScroll1, &QScrollBar::valueChanged, this, &Telecommande::VScroll1_Change, g);
    relierProtege(Command9, &QPushButton::clicked, this, &Telecommande::Command9_Click, g);
    relierProtege(Command2, &QPushButton::clicked, this, &Telecommande::Command2_Click, g);
}

void Telecommande::disposer()
{
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(6, 6, 6, 6);
    colonne->setSpacing(4);

    auto *robot = new QHBoxLayout;
    robot->addWidget(Label1[1]);
    robot->addWidget(NbRO);
    robot->addWidget(VScroll1);
    robot->addStretch(1);
    VScroll1->setFixedHeight(twips(330));
    colonne->addLayout(robot);
    colonne->addWidget(Line1[0]);
    colonne->addWidget(Label1[0]);

    // The row is returned without a parent; it gets an owner when addLayout puts it in another
    // layout.
    auto rangeePose = [](std::initializer_list<QWidget *> w) {
        auto *r = new QHBoxLayout;
        r->setSpacing(2);
        for (QWidget *x : w)
            r->addWidget(x);
        return r;
    };
    // Wide enough for any 16-bit value typed, "-32768" included.
    for (QLineEdit *b : {TextX, TextY, TextA}) {
        // Equal minimum and maximum widths keep the three boxes from stretching with their row.
        // The 14 pixels leave room around the text for the box's frame and margins.
        const int large = std::max(twips(555), b->fontMetrics().horizontalAdvance(QStringLiteral("-32768")) + 14);
        b->setMinimumWidth(large);
        b->setMaximumWidth(large);
    }
    auto *xy = rangeePose({Label1[4], TextX, Label1[6]});
    xy->addSpacing(8);
    xy->addLayout(rangeePose({Label1[3], TextY, Label1[7]}));
    xy->addStretch(1);
    colonne->addLayout(xy);
    auto *a = rangeePose({Label1[2], TextA, Label1[5]});
    a->addStretch(1);
    colonne->addLayout(a);
    colonne->addWidget(Line1[1]);
    colonne->addWidget(Label1[9]);

    auto *pave = new QGridLayout;
    pave->setSpacing(3);
    // A push button keeps a fixed height by default; the expanding policy makes it fill its grid
    // row, including the rows made taller by a box and its unit.
    auto bouton = [&](int index, int rangee, int col) {
        Command4[index]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        pave->addWidget(Command4[index], rangee, col);
    };
    auto caseMilieu = [&](QLineEdit *b, QLabel *unite, int rangee) {
        auto *c = new QVBoxLayout;
        c->setSpacing(0);
        b->setAlignment(Qt::AlignCenter);
        unite->setAlignment(Qt::AlignCenter);
        c->addWidget(b);
        c->addWidget(unite);
        pave->addLayout(c, rangee, 1);
    };
    // Four rows of three: the middle column holds Avance, the degrees, the centimetres and Recule
    // from top to bottom. Buttons 10 and 11 stay out of the grid and get a row of their own below
    // it.
    bouton(6, 0, 0), bouton(0, 0, 1), bouton(7, 0, 2);
    bouton(5, 1, 0), caseMilieu(Text4, Label1[8], 1), bouton(1, 1, 2);
    bouton(4, 2, 0), caseMilieu(Text1, Label1[10], 2), bouton(2, 2, 2);
    bouton(9, 3, 0), bouton(3, 3, 1), bouton(8, 3, 2);
    for (int c = 0; c < 3; ++c)
        pave->setColumnStretch(c, 1);
    colonne->addLayout(pave, 1);

    auto *balises = new QHBoxLayout;
    balises->addWidget(Command4[11]);
    balises->addWidget(Command4[10]);
    colonne->addLayout(balises);
    colonne->addWidget(Line1[2]);
    auto *bas = new QHBoxLayout;
    bas->addWidget(Command9);
    bas->addWidget(Command2);
    colonne->addLayout(bas);

    // Tab goes through the controls as they are shown, row by row.
    QWidget *ordre[] = {VScroll1, TextX, TextY, TextA, Command4[6], Command4[0], Command4[7], Command4[5],
                        Text4, Command4[1], Command4[4], Text1, Command4[2], Command4[9], Command4[3],
                        Command4[8], Command4[11], Command4[10], Command9, Command2};
    // Each call places one control right after the previous one, so the pairs must be chained from
    // the start of the array to its end.
    for (size_t i = 1; i < std::size(ordre); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);

    // The designed size, widened or lengthened only as far as this
    // system's fonts need.
    const QSize voulue = sizeHint();
    // The size hint comes from the finished layout, so this has to stay after the last widget is
    // added.
    setFixedSize(std::max(twips(2670), voulue.width()), std::max(twips(5310), voulue.height()));
}

// The window is placed anew each time it is shown this way, so a position the user dragged it to
// is not kept.
void Telecommande::montrer()
{
    placerACote(*this, &sim1_);
    show();
    raise();
    activateWindow();
}

bool Telecommande::eventFilter(QObject *objet, QEvent *e)
{
    if (objet == VScroll1 && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        NbRO->setFrameStyle(e->type() == QEvent::FocusIn ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    // The base class returns false, so the scroll bar still receives the focus event itself.
    return QWidget::eventFilter(objet, e);
}

void Telecommande::Form_Load() { VScroll1_Change(); }

void Telecommande::projetCharge()
{
    // The recording belonged to the project just left and was offered for
    // saving: a move pressed now would rebuild a list nobody is asked about.
    if (Command9->text() != LegendeDebut)
        Debut_Fin_Enr(true);
    // Called directly because the number may be the same in the new project, and valueChanged
    // would then not fire, leaving the old pose in the boxes.
    VScroll1_Change();
}

// Reloading overwrites whatever was typed in the three pose boxes. The number kept here is the one
// that later starts and moves use.
void Telecommande::VScroll1_Change()
{
    num_robot = static_cast<Entier>(VScroll1->value());
    NbRO->setCaption(QString::number(num_robot));
    const Simulateur::PoseTexte pose = sim().tele_get_xya(num_robot);
    TextA->setText(pose.a);
    TextX->setText(pose.x);
    TextY->setText(pose.y);
}

// An empty result means the user has already been told, so callers just return. They must test the
// optional and not the number: 0 is a valid entry.
std::optional<Entier> Telecommande::lireCase(QLineEdit *boite, const QString &nom)
{
    auto v = saisieEntier16(boite->text());
    if (!v)
        sim().messages().information(QStringLiteral("La case « ") + nom + QStringLiteral(" » contient « ")
                                     + boite->text()
                                     + QStringLiteral(" » : il faut un nombre de -32768 à 32767. Rien n'a été fait."));
    return v;
}

void Telecommande::Command9_Click()
{
    if (Command9->text() != LegendeDebut) {
        // Ending reads no box, so a bad entry cannot prevent it.
        Debut_Fin_Enr(true);
        return;
    }
    auto X = lireCase(TextX, QStringLiteral("X"));
    if (!X)
        return;
    auto Y = lireCase(TextY, QStringLiteral("Y"));
    if (!Y)
        return;
    auto A = lireCase(TextA, QStringLiteral("A"));
    if (!A)
        return;
    // An empty text means the pose is accepted; otherwise it is the message to show. All the
    // refusals come before the window switches state, so a refused start leaves it idle with the
    // pose not sent.
    const QString refus = sim().refusPoseTelecommande(num_robot, *X, *Y, *A);
    if (!refus.isEmpty()) {
        sim().messages().information(refus);
        return;
    }
    Debut_Fin_Enr(false);
    sim().tele_set_xya(num_robot, *X, *Y, *A);
    sim().Set_Sauv_Robot(num_robot);
}

// True means the recording is over, false that it begins. With false the keypad comes on, the
// button reads "Fin Enr." and the pose and robot number are locked, so the user cannot switch
// robots midway.
void Telecommande::Debut_Fin_Enr(bool Status)
{
    if (Status) {
        Active_Desactive(false);
        Command9->setText(LegendeDebut);
    } else {
        Active_Desactive(true);
        Command9->setText(LegendeFin);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{TextA, TextX, TextY, NbRO, VScroll1})
        w->setEnabled(Status);
    for (int i = 0; i <= 7; ++i)
        Label1[i]->setEnabled(Status);
}

void Telecommande::Active_Desactive(bool Status)
{
    if (!Status) {
        // Disabling the control with the focus would hand it on to
        // "Fin Enr.", and the next Space would end the recording: the
        // window holds it until the keypad comes back.
        QWidget *f = focusWidget();
        // This must run before the controls are disabled below. The isEnabled test keeps a second
        // call with false from replacing the control already remembered.
        if (f && f->isEnabled() && estDuPave(f)) {
            focusPave_ = f;
            setFocus(Qt::OtherFocusReason);
        }
    }
    Text4->setEnabled(Status);
    Text1->setEnabled(Status);
    for (QPushButton *b : Command4)
        b->setEnabled(Status);
    for (int i : {8, 9, 10})
        Label1[i]->setEnabled(Status);
    // Focus is given back only now because a disabled control cannot take it. The memory is
    // cleared even when the user has gone elsewhere, so an old control is not brought back later.
    if (Status && focusPave_) {
        // Back to the control pressed, unless the user went elsewhere.
        if (focusWidget() == this || !focusWidget())
            focusPave_->setFocus(Qt::OtherFocusReason);
        focusPave_ = nullptr;
    }
}

bool Telecommande::estDuPave(const QWidget *w) const
{
    return w == Text4 || w == Text1 || std::find(Command4.begin(), Command4.end(), w) != Command4.end();
}

void Telecommande::Command4_Click(int Index)
{
    if (Index < 0 || Index >= int(Command4.size()))
        return;
    const QString Act = majuscules(Command4[Index]->text());
    // Both boxes are read whatever the button, so an invalid entry in either one stops even Pause.
    auto degres = lireCase(Text4, QStringLiteral("degré"));
    if (!degres)
        return;
    auto cm = lireCase(Text1, QStringLiteral("cm"));
    if (!cm)
        return;
    const ParametresMouvement par = parametresDesCases(Act, *cm, *degres);
    // No other move can be pressed until this one has ended.
    Active_Desactive(false);
    // The texts are passed as typed, alongside the numbers worked out from them.
    SaisiesEnregistrement saisies{Text1->text(), Text4->text(), sim1_.panneau().damierUtilise()};
    // The keypad went off before this call, so anything that turns it back on during the call is
    // not undone afterwards. A false result brings it back at once; otherwise it stays off here.
    if (!sim().tele_action(num_robot, Act, par.par, par.par2, saisies))
        Active_Desactive(true);
}

void Telecommande::Command2_Click()
{
    hide();
    sim1_.panneau().show();
}

void Telecommande::closeEvent(QCloseEvent *e)
{
    // Closing it is "Masquer": the window keeps its contents.
    e->ignore();
    // This event does not arrive through the connections made in relier, so the guard they apply
    // is called here by hand.
    sim().proteger([this] { Command2_Click(); });
}

} // namespace vel
