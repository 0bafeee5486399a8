#include "panel/sim1_window.h"

#include "pilotage/enregistrement.h"
#include "panel/controle_course_window.h"
#include "panel/foption_window.h"
#include "panel/telecommande_window.h"
#include "panel/journal_window.h"
#include "ui/qt_placement.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace vel {

namespace {
constexpr int HauteurLigneTwips = 255;

/// Ends the loop once the window manager has framed the window.
class FiltreCadre : public QObject {
public:
    FiltreCadre(QWidget &fenetre, QEventLoop &boucle) : fenetre_(fenetre), boucle_(boucle) {}
    bool eventFilter(QObject *, QEvent *) override
    {
        if (fenetre_.frameGeometry().size() != fenetre_.size())
            boucle_.quit();
        return false;
    }

private:
    QWidget &fenetre_;
    QEventLoop &boucle_;
};

/// Runs its action once, just after the first picture of the window it
/// watches was painted (and sent to the display), then goes.
class FiltrePremiereImage : public QObject {
public:
    FiltrePremiereImage(QWidget &fenetre, std::function<void()> action)
        : QObject(&fenetre), action_(std::move(action))
    {
        // A window never painted (hidden at once) does not hold it forever.
        QTimer::singleShot(1000, this, [this] { agir(); });
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { agir(); });
        return false;
    }

private:
    void agir()
    {
        if (fait_)
            return;
        fait_ = true;
        action_();
        deleteLater();
    }
    std::function<void()> action_;
    bool fait_ = false;
};
} // namespace

Sim1::Sim1(const QString &repertoireProgramme, ServiceMessages &messages, SystemeFichiers &systeme)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      messages_(messages)
{
    setWindowTitle(QStringLiteral("Simulateur Velmora"));
    // The timer wakes once a screen frame at most; the frame is painted
    // after the last tick of each wake-up.
    minuterie_ = std::make_unique<MinuteriePrecise>([this] { sim_->proteger([this] { Timer_Tic(); }); },
                                                    [this] { return periodeImage(); });
    sim_ = std::make_unique<Simulateur>(repertoireProgramme, messages_, *minuterie_, systeme);
    sim_->brancherVue(this);
    // What was recorded is offered for saving before a fatal error ends the program.
    sim_->surFinFatale([this] {
        try {
            sim_->SauvRobot();
        } catch (const std::exception &) {
        }
    });
    brancherCourse();
    imageSuivante_.setSingleShot(true);
    imageSuivante_.setTimerType(Qt::PreciseTimer);
    connect(&imageSuivante_, &QTimer::timeout, this, [this] { sim_->proteger([this] { montrerImage(); }); });

    Mess = new QLabel(this);
    Info = new QLabel(this);
    Info->setToolTip(QStringLiteral("Donne les coordonnées du robot en mouvement"));
    // The status line is long: a compact font lets it fit the table's width.
    QFont compacte = font();
    compacte.setPointSizeF(std::max(6.5, compacte.pointSizeF() * 0.8));
    // Both lines change at every frame of a run: Latin text is laid out
    // from its glyphs' advances, without the shaper's kerning.
    compacte.setStyleStrategy(QFont::PreferNoShaping);
    for (QLabel *l : {Mess, Info}) {
        l->setFont(compacte);
        l->setFixedHeight(twips(HauteurLigneTwips));
        l->setTextFormat(Qt::PlainText);
        l->setAutoFillBackground(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    Mess->setWordWrap(true);
    hauteurMess_ = Mess->height();
    Table = new PictureBox(sim_->surface(), this);
    Table->setAccessibleName(QStringLiteral("Aire de jeu"));
    logo = new ClickableLabel(Table);
    logo->setPixmap(logoVelmora());
    logo->setAccessibleName(QStringLiteral("Logo Velmora"));
    logo->adjustSize();
    LNom = new QLabel(Table);
    LNom->setTextFormat(Qt::PlainText);
    LNom->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LNom->setAttribute(Qt::WA_TransparentForMouseEvents);
    nommerObjets({{Mess, "Mess"}, {Info, "Info"}, {Table, "Table"}, {logo, "logo"}, {LNom, "LNom"}});

    relierProtege(Table, &PictureBox::clicked, this, &Sim1::Table_Click, gardeDe(*sim_));
    relierProtege(logo, &ClickableLabel::clicked, this, &Sim1::logo_Click, gardeDe(*sim_));

    // A sensible size until the layout of the table sets it, already fixed
    // so that the window manager frames the window as it will stay (a
    // resizable window gets a thicker frame), at the top left corner:
    // placed before it is first shown, the position is the program's own
    // and window managers keep it.
    setFixedSize(twips(6400), twips(10240 + 2 * HauteurLigneTwips));
    move(0, 0);
    legendesChangees();
}

Sim1::~Sim1() = default;

FOption &Sim1::panneau()
{
    if (!panneau_) {
        panneau_ = std::make_unique<FOption>(*this);
        sim_->brancherPanneau(panneau_.get());
    }
    return *panneau_;
}

Telecommande &Sim1::telecommande()
{
    if (!telecommande_) {
        telecommande_ = std::make_unique<Telecommande>(*this);
        sim_->brancherTelecommande(telecommande_.get());
    }
    return *telecommande_;
}

void Sim1::Form_Load()
{
    Simulateur &s = *sim_;
    show();
    // The project is read and the panel made while the window manager
    // frames the window; only the layout needs the frame.
    bool encadree = false;
    const auto encadrer = [this, &encadree] {
        if (encadree)
            return;
        encadree = true;
        attendreCadre();
        move(0, 0);
    };
    Simulateur::Demarrage d;
    d.avantDisposition = [this, &encadrer] {
        panneau();
        encadrer();
    };
    s.demarrer(d);
    if (s.termine())
        return;
    // A start-up that stopped before the layout still places the window.
    encadrer();

    FOption &p = panneau();
    p.appliquerOptions(s.optionsGenerales());
    if (s.termine())
        return;

    // On a display the table is drawn once the panel has shown its first
    // picture: building the kept image of the table is most of the wait.
    // The simulator's window holds its painting until then, so that its
    // first picture after the layout is the drawn table.
    const bool apresPanneau = QGuiApplication::platformName() == QLatin1String("xcb");
    if (!apresPanneau) {
        s.dessiner();
        if (s.termine())
            return;
    } else {
        setUpdatesEnabled(false);
        p.installEventFilter(new FiltrePremiereImage(p, [this] {
            sim_->proteger([this] {
                dessinerTable();
                telecommande();
            });
        }));
    }
    show();
    raise();
    montrerPanneau();
    // The remote control, hidden until asked for, is made once the panel
    // stands.
    if (!apresPanneau)
        telecommande();
}

void Sim1::dessinerTable()
{
    sim_->dessiner();
    setUpdatesEnabled(true);
    repaint();
}

void Sim1::attendreCadre()
{
    // Only a window manager of X frames the window after it is shown; the
    // other platforms know the frame at once or have none.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (frameGeometry().size() != size())
        return;
    // The frame comes with an event of the window (it moves into the
    // frame): the wait ends there, not at the next step of a poll.
    QEventLoop boucle;
    QTimer limite;
    limite.setSingleShot(true);
    connect(&limite, &QTimer::timeout, &boucle, &QEventLoop::quit);
    limite.start(1500);
    FiltreCadre filtre(*this, boucle);
    installEventFilter(&filtre);
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
    removeEventFilter(&filtre);
}

void Sim1::Form_Unload() { panneau().quitter(); }

void Sim1::closeEvent(QCloseEvent *e)
{
    e->accept();
    sim_->proteger([this] { Form_Unload(); });
}

void Sim1::Table_Click()
{
    montrerPanneau();
    telecommande().hide();
}

void Sim1::montrerPanneau()
{
    FOption &p = panneau();
    if (!panneauPlace_) {
        panneauPlace_ = true;
        placerPanneau();
    }
    p.show();
    p.raise();
}

void Sim1::logo_Click() { Table_Click(); }

void Sim1::placerPanneau()
{
    FOption &p = panneau();
    // Right of the simulator's frame, at its top; where the screen is too
    // narrow for that, as far right as the screen allows.
    placerACote(p, this);
    positionPanneau_ = p.pos();
}

void Sim1::legendesChangees()
{
    // During a timer interval the labels follow once, with the next frame:
    // a tick writes the position line more than once.
    if (legendesRetenues_ || imageRetenue_) {
        legendesEnAttente_ = true;
        return;
    }
    montrerLegendes();
}

Sim1::RetenueLegendes::RetenueLegendes(Sim1 &f) : f_(f), avant_(f.legendesRetenues_) { f.legendesRetenues_ = true; }

Sim1::RetenueLegendes::~RetenueLegendes()
{
    f_.legendesRetenues_ = avant_;
    if (!avant_ && !f_.imageRetenue_ && f_.legendesEnAttente_) {
        f_.legendesEnAttente_ = false;
        f_.montrerLegendes();
    }
}

Sim1::RetenueImage::RetenueImage(Sim1 &f) : f_(f)
{
    f.imageRetenue_ = true;
    f.Table->retenirChangements(true);
}

Sim1::RetenueImage::~RetenueImage()
{
    f_.imageRetenue_ = false;
    f_.Table->retenirChangements(false);
    // Ticks come every 10 ms, faster than most screens show frames: what
    // they change is painted once a frame. A run that stops, pauses or
    // ends shows its last state at once.
    const int intervalle = f_.minuterie_->intervalle();
    const bool arrete = intervalle == 0 || f_.sim_->termine() || f_.cadence_.enPause();
    // The wake-up's next tick follows at once and shows this one's changes.
    if (!arrete && f_.minuterie_->ticsAVenir() > 0)
        return;
    const qint64 reste = arrete || !f_.depuisImage_.isValid()
        ? 0
        : f_.periodeImage() - f_.depuisImage_.nsecsElapsed();
    // A timer's millisecond of lateness is still this frame.
    constexpr qint64 Tolerance = 1'000'000;
    if (reste <= Tolerance) {
        f_.montrerImage();
        return;
    }
    // When the next tick will end a frame, the frame waits for it: every
    // frame then shows as many ticks, and no wake-up is added between
    // ticks. The timer shows it should that tick not come.
    const qint64 prochainTic = qint64(intervalle) * f_.minuterie_->ticsParReveil() * 1'000'000;
    const qint64 attente = prochainTic >= reste - Tolerance ? prochainTic + 2'000'000 : reste;
    f_.imageSuivante_.start(static_cast<int>((attente + 999'999) / 1'000'000));
}

qint64 Sim1::periodeImage() const
{
    const QScreen *ecran = screen();
    double hz = ecran ? ecran->refreshRate() : 0;
    // Unknown or odd rates (some displays give 0 or 1000) count as 60 Hz.
    if (!(hz >= 20 && hz <= 500))
        hz = 60;
    return static_cast<qint64>(1e9 / hz);
}

void Sim1::montrerImage()
{
    imageSuivante_.stop();
    depuisImage_.start();
    Table->montrerChangements();
    if (legendesEnAttente_ && !legendesRetenues_) {
        legendesEnAttente_ = false;
        montrerLegendes();
    }
}

void Sim1::montrerLegendes()
{
    // Each label is set, and the status line measured, only when its text
    // changed: setting a label repaints it.
    if (Mess->text() != sim_->legendes().Mess) {
        Mess->setText(sim_->legendes().Mess);
        if (dispose_) {
            // A line wider than the window goes on a second line; the window
            // grows for it and keeps that height until the next layout, so
            // that it does not jump from tick to tick.
            // Most texts are known to fit the lines the window already
            // gives without being shaped.
            const int largeur = Mess->width();
            const int auPlus = lignesAuPlus(Mess->text(), avancesMess(), largeur - 2 * Mess->margin());
            if ((auPlus == 0 || auPlus > lignesTenues(largeur)) && messSurPlusieursLignes(largeur)) {
                const int voulu = Mess->heightForWidth(Mess->width());
                if (voulu > hauteurMess_) {
                    hauteurMess_ = voulu;
                    placerControles();
                }
            }
        }
    }
    if (Info->text() != sim_->legendes().Info)
        Info->setText(sim_->legendes().Info);
    // The title changes only with the table: most calls are status lines.
    if (LNom->text() != sim_->titreAffiche()) {
        LNom->setText(sim_->titreAffiche());
        placerTitre();
    }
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
    // The designed one-line height: a wrapped status line adds its own
    // room below, so the scale never depends on the text shown.
    m.hauteurMess = t(twips(HauteurLigneTwips));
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
    dispose_ = true;
    const double dpi = mesures().dpi;
    const int l = twipsVersPixels(d.largeurTable, dpi);
    const int uneLigne = twipsVersPixels(d.hauteurMess, dpi);
    // The status line starts on one line, or on as many as its text needs
    // at the new width.
    hauteurMess_ = uneLigne;
    if (messSurPlusieursLignes(l))
        hauteurMess_ = std::max(uneLigne, Mess->heightForWidth(l));
    placerControles();
}

bool Sim1::messSurPlusieursLignes(int largeur) const
{
    // A question shown there holds line breaks of its own, however wide the
    // window is.
    const QString &texte = Mess->text();
    if (texte.contains(u'\n') || texte.contains(u'\r'))
        return true;
    // The position line changes every tick and shaping it to measure is
    // dear: a Latin-1 text whose characters' own advances, with a tenth
    // more for kerning and rounding, fit the line cannot wrap.
    const int place = largeur - 2 * Mess->margin();
    if (lignesAuPlus(texte, avancesMess(), place) == 1)
        return false;
    return Mess->fontMetrics().horizontalAdvance(texte) > place;
}

const AvancesLatin &Sim1::avancesMess() const
{
    // The label's font data is made anew when its font or its screen's
    // resolution changes: comparing it costs nothing, unlike asking the
    // font for its metrics at each text.
    const QFontMetrics fm = Mess->fontMetrics();
    if (!metriquesConnues_ || !(*metriquesConnues_ == fm)) {
        metriquesConnues_ = fm;
        lignesTenues_ = -1;
        const QFontMetricsF fmf(Mess->font(), Mess);
        for (char16_t c = 0; c < avancesLatin_.avance.size(); ++c)
            avancesLatin_.avance[c] = fmf.horizontalAdvance(QChar(c));
        avancesLatin_.plusLarge = *std::max_element(avancesLatin_.avance.begin(), avancesLatin_.avance.end());
    }
    return avancesLatin_;
}

int Sim1::lignesTenues(int largeur) const
{
    // A new font or resolution counts the lines again.
    avancesMess();
    if (lignesTenues_ >= 0 && hauteurTenue_ == hauteurMess_ && largeurTenue_ == largeur)
        return lignesTenues_;
    hauteurTenue_ = hauteurMess_;
    largeurTenue_ = largeur;
    // A hidden label like the status line, holding n short lines: its
    // height for n lines is the status line's for any n lines of the
    // font's own characters.
    QLabel sonde;
    sonde.setFont(Mess->font());
    sonde.setTextFormat(Mess->textFormat());
    sonde.setWordWrap(Mess->wordWrap());
    sonde.setAlignment(Mess->alignment());
    sonde.setMargin(Mess->margin());
    sonde.setIndent(Mess->indent());
    sonde.setContentsMargins(Mess->contentsMargins());
    sonde.setFrameStyle(Mess->frameStyle());
    QString lignes = QStringLiteral("x");
    lignesTenues_ = 0;
    for (int n = 1; n <= 8; ++n) {
        sonde.setText(lignes);
        if (sonde.heightForWidth(largeur) > hauteurMess_)
            break;
        lignesTenues_ = n;
        lignes += QStringLiteral("\nx");
    }
    return lignesTenues_;
}

void Sim1::placerControles()
{
    const double dpi = mesures().dpi;
    auto px = [&](double tw) { return twipsVersPixels(tw, dpi); };
    const Disposition &d = disposition_;
    const int l = px(d.largeurTable);
    const int hMessConcu = px(d.hauteurMess);
    const int hInfo = px(d.hauteurInfo);
    const int extra = std::max(0, hauteurMess_ - hMessConcu);
    // A fixed size, as a dialog has: the layout alone decides it, so the
    // window cannot be maximized or resized by hand around a table that
    // would not follow.
    setFixedSize(l, px(d.hauteurTable) + hMessConcu + hInfo + extra);
    Mess->setFixedHeight(hauteurMess_);
    Mess->setGeometry(0, 0, l, hauteurMess_);
    Info->setGeometry(0, hMessConcu + extra, l, Info->height());
    Table->setGeometry(0, hMessConcu + hInfo + extra, l, px(d.hauteurTable));
    placerTitre();
    // The panel follows the window's new width while it stands where we put
    // it, and moves aside if the window now reaches it wherever it is.
    // The window manager may set the panel a pixel or two from where it was
    // put: that is still where we put it, not a move by the user.
    const auto resteOuPose = [this] {
        const QPoint ecart = panneau_->pos() - positionPanneau_;
        return std::abs(ecart.x()) <= 4 && std::abs(ecart.y()) <= 4;
    };
    if (panneauPlace_ && panneau_ && panneau_->isVisible()
        && (resteOuPose() || panneau_->frameGeometry().intersects(frameGeometry())))
        placerPanneau();
}

void Sim1::placerTitre()
{
    QPointF coin = sim_->surface().versPixels(disposition_.xLogo, disposition_.yLogo);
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
    int haut = std::max(p.y(), p.y() + logo->height() + 2 - sauts * LNom->fontMetrics().lineSpacing());
    LNom->setGeometry(p.x() + logo->width() / 2 - largeur / 2, haut, largeur, LNom->height());
    logo->raise();
}

// Following a run beyond the match: the timer interval played at the
// chosen speed, the warnings sent to the journal and counted on the panel,
// the run controls told of each start and end.
void Sim1::brancherCourse()
{
    suivi_ = std::make_unique<SuiviCourse>(*sim_);
    // Warnings cost little and show nowhere until the journal is opened.
    suivi_->activerAvertissements(true);
    suivi_->surAvertissement([this](const Avertissement &a) {
        journal().ajouter(a.texte(), a.robot, a.autre);
        if (controle_)
            controle_->compteChange(suivi_->avertissements().nombre());
    });
    suivi_->surDepart([this] {
        if (journal_)
            journal_->vider();
        if (controle_) {
            controle_->courseChangee(true);
            controle_->compteChange(0);
        }
    });
    suivi_->surFin([this] {
        if (controle_)
            controle_->courseChangee(false);
    });
}

void Sim1::Timer_Tic()
{
    const RetenueImage retenue(*this);
    const int intervalle = minuterie_->intervalle();
    cadence_.jouerIntervalle(
        intervalle, [this] { sim_->Timer_Timer(); },
        [this] { return minuterie_->intervalle() != 0 && !sim_->termine(); });
}

Journal &Sim1::journal()
{
    if (!journal_) {
        journal_ = std::make_unique<Journal>();
        // Beside the control panel, inside the screen, so that both stay
        // visible during the run.
        placerACote(*journal_, panneauExiste() ? static_cast<QWidget *>(&panneau()) : this);
    }
    return *journal_;
}

} // namespace vel
