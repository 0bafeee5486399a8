/*
 * Builds the simulator's main window and the Simulateur behind it, and links the two in both
 * directions. Timer ticks, clicks and closing go to the simulator inside proteger; the simulator,
 * given this window by brancherVue, asks it for its measures, sends it a layout and tells it when
 * texts change. Form_Load runs the start sequence once the window exists. Sizes cross this border
 * in twips and become pixels here.
 */
#include "simulation/sim1_window.h"

#include "panel/foption_window.h"
#include "simulation/journal_window.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace vel {

namespace {
constexpr int HauteurLigneTwips = 255;
}

Sim1::Sim1(const QString &repertoireProgramme, ServiceMessages &messages) : messages_(messages)
{
    setWindowTitle(QStringLiteral("Simulateur Velmora"));
    // The timer comes first because the simulator's constructor takes it; the callback reads sim_
    // only when it fires, by which time it is set.
    minuterie_ = std::make_unique<MinuteriePrecise>([this] { sim_->proteger([this] { Timer_Tic(); }); });
    sim_ = std::make_unique<Simulateur>(repertoireProgramme, messages_, *minuterie_);
    sim_->brancherVue(this);
    brancherCourse();

    Mess = new QLabel(this);
    Info = new QLabel(this);
    Info->setToolTip(QStringLiteral("Donne les coordonnées du robot en mouvement"));
    // The status line is long: a compact font lets it fit the table's width.
    QFont compacte = font();
    // A 10 point font becomes 8; an 8 point one would give 6.4 and is held at 6.5. A font sized in
    // pixels reports -1 and also ends at 6.5.
    compacte.setPointSizeF(std::max(6.5, compacte.pointSizeF() * 0.8));
    for (QLabel *l : {Mess, Info}) {
        l->setFont(compacte);
        l->setFixedHeight(twips(HauteurLigneTwips));
        l->setTextFormat(Qt::PlainText);
        l->setAutoFillBackground(true);
    }
    Table = new PictureBox(sim_->Table(), this);
    logo = new ClickableLabel(Table);
    logo->setPixmap(logoVelmora());
    logo->adjustSize();
    LNom = new QLabel(Table);
    LNom->setTextFormat(Qt::PlainText);
    LNom->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A click on the title reaches the table or logo beneath it, so it opens the panel too.
    LNom->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(Table, &PictureBox::clicked, this, [this] { sim_->proteger([this] { Table_Click(); }); });
    connect(logo, &ClickableLabel::clicked, this, [this] { sim_->proteger([this] { logo_Click(); }); });

    // A sensible size until the layout of the table sets it.
    resize(twips(6400), twips(10240 + 2 * HauteurLigneTwips));
    legendesChangees();
}

Sim1::~Sim1() = default;

// Creates the options panel on first use and connects it to the simulator at once. Closing the
// window passes through here as well, so it creates the panel if nothing has yet.
FOption &Sim1::panneau()
{
    if (!panneau_) {
        panneau_ = std::make_unique<FOption>(*this);
        sim_->brancherPanneau(panneau_.get());
    }
    return *panneau_;
}

void Sim1::Form_Load()
{
    Simulateur &s = *sim_;
    show();
    // CRLF, AngleEnCours, nbre_a_generer, Option_AutoRedraw and
    // Option_Horizontal, Nom_Projet, the title, Info and Coeff take their
    // start values.
    s.AngleEnCours = 0;
    s.nbre_a_generer = 0;
    s.Option_AutoRedraw = false;
    s.Option_Horizontal = false;
    s.Nom_Projet = QStringLiteral("Defaut");
    s.modele.titre = s.CRLF + s.CRLF + QStringLiteral("Brelandine Fichier de configuration par défaut");
    s.fixerInfo(QString());
    s.Coeff = 1;
    s.Table().fixerStyleRemplissage(DrawingSurface::StyleRemplissage::Plein);
    move(0, 0);
    s.Nb_Robot = 1;

    // Installs the default name set above; LoadGeneral may then name another project and installs
    // that one itself. The table is read before Init_Table, which lays out the window from its
    // sizes.
    s.Installe();
    s.LoadGeneral();
    s.LoadTable();
    s.Init_Table();
    s.Init_Robot();
    s.Init_Jeu();
    s.initDamier();
    if (s.termine())
        return;

    FOption &p = panneau();
    p.appliquerOptions(s.options_generales);
    p.Sauv_option = false;
    if (s.termine())
        return;

    s.Dessine_Table();
    s.Dessine_Robot();
    if (s.termine())
        return;
    show();
    raise();
    Table_Click();
}

void Sim1::Form_Unload() { panneau().Command4_Click(); }

void Sim1::closeEvent(QCloseEvent *e)
{
    e->accept();
    sim_->proteger([this] { Form_Unload(); });
}

void Sim1::Table_Click()
{
    FOption &p = panneau();
    // Placed once only, so that a later click leaves the panel where the user moved it.
    if (!panneauPlace_) {
        // The panel stands beside the simulator window, inside the screen.
        panneauPlace_ = true;
        QRect ecran = screen() ? screen()->availableGeometry() : QRect();
        int x = frameGeometry().right() + 1;
        // With a screen ending at 1919 and a panel 400 wide, x is at most 1519: the panel then
        // overlaps this window instead of leaving the screen.
        if (!ecran.isNull())
            x = std::min(x, ecran.right() - p.frameGeometry().width());
        p.move(std::max(x, 0), frameGeometry().top());
    }
    p.show();
    p.raise();
    // The remote control window is hidden here once it exists.
}

void Sim1::logo_Click() { Table_Click(); }

void Sim1::legendesChangees()
{
    Mess->setText(sim_->Mess);
    Info->setText(sim_->Info);
    QString titre = sim_->LNom();
    // placerTitre counts the leading line feeds; a carriage return in front would stop its count
    // at 0.
    titre.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    LNom->setText(titre);
    placerTitre();
}

void Sim1::logoVisible(bool visible)
{
    logo->setVisible(visible);
    LNom->setVisible(visible);
}

MesuresFenetre Sim1::mesures() const
{
    MesuresFenetre m;
    QScreen *ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    m.dpi = ecran ? ecran->logicalDotsPerInch() : 96.0;
    auto t = [&](int px) { return pixelsVersTwips(px, m.dpi); };
    QRect cadre = frameGeometry();
    m.largeurFenetre = t(cadre.width());
    m.hauteurFenetre = t(cadre.height());
    m.largeurInterieure = t(width());
    m.hauteurInterieure = t(height());
    m.hauteurMess = t(Mess->height());
    m.hauteurInfo = t(Info->height());
    QRect g = ecran ? ecran->geometry() : QRect(0, 0, 1024, 768);
    m.largeurEcran = t(g.width());
    m.hauteurEcran = t(g.height());
    m.largeurLogo = t(logo->width());
    m.hauteurLogo = t(logo->height());
    return m;
}

void Sim1::appliquerDisposition(const Disposition &d)
{
    disposition_ = d;
    const double dpi = mesures().dpi;
    auto px = [&](double tw) { return twipsVersPixels(tw, dpi); };
    const int l = px(d.largeurTable);
    const int hMess = px(d.hauteurMess);
    const int hInfo = px(d.hauteurInfo);
    resize(l, px(d.hauteurTable) + hMess + hInfo);
    // Both labels keep the fixed height given by the constructor; the layout's heights set where
    // the next element starts.
    Mess->setGeometry(0, 0, l, Mess->height());
    Info->setGeometry(0, hMess, l, Info->height());
    Table->setGeometry(0, hMess + hInfo, l, px(d.hauteurTable));
    placerTitre();
}

void Sim1::placerTitre()
{
    QPointF coin = sim_->Table().versPixels(disposition_.xLogo, disposition_.yLogo);
    QPoint p(static_cast<int>(coin.x()), static_cast<int>(coin.y()));
    logo->move(p);
    LNom->adjustSize();
    int largeur = std::max(LNom->width(), logo->width());
    // The title starts with line breaks so that it shows under the logo;
    // with our fonts and logo, move it down as far as those lines fall short.
    const QString texte = LNom->text();
    int sauts = 0;
    while (sauts < texte.size() && texte[sauts] == u'\n')
        ++sauts;
    // With a logo at 100, 50 high, two leading breaks and lines of 16, the label starts at 100 +
    // 50 + 2 - 32 = 120 and its first words show at 152. It starts no higher than the logo's top.
    int haut = std::max(p.y(), p.y() + logo->height() + 2 - sauts * LNom->fontMetrics().lineSpacing());
    LNom->setGeometry(p.x() + logo->width() / 2 - largeur / 2, haut, largeur, LNom->height());
    logo->raise();
}

} // namespace vel
