/*
 * Shows the program's modal windows: message and question boxes sized to their text, dialogs
 * handed in by callers, and the file save dialog. Each path creates a GardeModale before its
 * exec() and keeps it until the function returns, so the guard covers the whole nested event loop.
 * Messages pass through montrer(), which builds a box, sizes it, places it and turns its result
 * into a bool. Ending the program sets a flag, hides the windows, then asks the event loop to
 * stop.
 */
#include "ui/qt_services.h"

#include "ui/garde_modale.h"
#include "ui/qt_placement.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vel {

namespace {

/// A message box whose text wraps, at word ends where it can and anywhere
/// in a long path, and scrolls once the box has grown to the screen.
class BoiteMessage : public QDialog {
public:
    // tailler() comes last because it reads the finished layout, the buttons' size hint and the
    // text already set.
    BoiteMessage(QWidget *parent, const QString &texte, bool question)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    {
        setWindowTitle(TitreApplication);
        setModal(true);
        auto *icone = new QLabel(this);
        const QStyle::StandardPixmap quelle =
            question ? QStyle::SP_MessageBoxQuestion : QStyle::SP_MessageBoxInformation;
        const int cote = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icone->setPixmap(style()->standardIcon(quelle, nullptr, this).pixmap(cote, cote));
        icone->setAlignment(Qt::AlignTop);
        Texte = new QTextEdit(this);
        Texte->setReadOnly(true);
        // Plain text, so that a message holding "<" or "&" appears as written instead of being
        // read as markup.
        Texte->setPlainText(texteDeMessage(texte));
        Texte->setFrameShape(QFrame::NoFrame);
        Texte->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        Texte->setLineWrapMode(QTextEdit::WidgetWidth);
        Texte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Texte->viewport()->setAutoFillBackground(false);
        Texte->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        Texte->setAccessibleName(question ? QStringLiteral("Question") : QStringLiteral("Message"));
        Texte->setFocusPolicy(Qt::NoFocus);
        Boutons = new QDialogButtonBox(
            question ? QDialogButtonBox::Yes | QDialogButtonBox::No : QDialogButtonBox::Ok, this);
        QPushButton *defaut = Boutons->button(question ? QDialogButtonBox::Yes : QDialogButtonBox::Ok);
        defaut->setDefault(true);
        defaut->setFocus();
        // text() returns a copy: "&Yes" is announced as "Yes" while the button keeps its shortcut.
        for (QAbstractButton *b : Boutons->buttons())
            b->setAccessibleName(b->text().remove(u'&'));
        connect(Boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(Boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto *haut = new QHBoxLayout;
        haut->addWidget(icone, 0, Qt::AlignTop);
        haut->addWidget(Texte, 1);
        auto *tout = new QVBoxLayout(this);
        tout->addLayout(haut, 1);
        tout->addWidget(Boutons);
        tailler(icone->sizeHint().width());
    }

    QTextEdit *Texte = nullptr;
    QDialogButtonBox *Boutons = nullptr;

private:
    /// As wide as the longest line, up to most of the screen's width, and as
    /// tall as the wrapped text, up to the screen's height.
    void tailler(int largeurIcone)
    {
        // The parent's screen is preferred because this box has not been shown or placed yet.
        const QRect ecran = ecranDisponible(parentWidget() && parentWidget()->screen() ? parentWidget() : this);
        const QMargins marges = layout()->contentsMargins();
        const int autour = marges.left() + marges.right() + largeurIcone + layout()->spacing() + 8;
        // Room left for the window manager's frame and the buttons.
        const int hautBoutons = Boutons->sizeHint().height() + marges.top() + marges.bottom()
                                + layout()->spacing() + 60;
        // A scratch document with the same font, wrapping and margin gives the text's size before
        // the widget is laid out.
        QTextDocument doc;
        doc.setDefaultFont(Texte->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        doc.setDefaultTextOption(option);
        doc.setPlainText(Texte->toPlainText());
        doc.setDocumentMargin(Texte->document()->documentMargin());
        // With a screen 1920 wide and autour at 100, the limit is 1440 - 100 = 1340; an empty
        // screen rectangle falls back to 200.
        const int largeurMax = std::max(200, ecran.width() * 3 / 4 - autour);
        const int ideale = static_cast<int>(doc.idealWidth()) + 2;
        // The inner min keeps the lower bound from passing the upper one, which std::clamp
        // requires: with largeurMax at 200, both are 200.
        const int largeur = std::clamp(ideale, std::min(320, largeurMax), largeurMax);
        const int barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        doc.setTextWidth(largeur);
        const int hauteurMax = std::max(80, ecran.height() - hautBoutons);
        int hauteur = static_cast<int>(doc.size().height()) + 2;
        int largeurTexte = largeur;
        // Widening by the bar leaves the text the width it was measured at, so its lines wrap the
        // same.
        if (hauteur > hauteurMax) {
            hauteur = hauteurMax;
            largeurTexte += barre;   // the scroll bar takes its own room
        }
        Texte->setFixedSize(largeurTexte, hauteur);
    }
};

bool montrer(const QString &texte, bool question)
{
    GardeModale garde;
    QWidget *parent = QApplication::activeWindow();
    BoiteMessage boite(parent, texte, question);
    // The size must be settled before the placing below, which uses it.
    boite.adjustSize();
    placerACote(boite, nullptr);
    if (parent) {
        // Over the middle of the window that asks, whole on the screen.
        const QRect p = parent->frameGeometry();
        // For a parent frame of 800 by 600 at (100, 100) and a box of 400 by 200, (499, 399) -
        // (199, 99) puts the box at (300, 300).
        boite.move(p.center() - boite.rect().center());
        garderDansEcran(boite);
    }
    return boite.exec() == QDialog::Accepted;
}

} // namespace

QString texteDeMessage(const QString &texte)
{
    if (texte.size() <= LongueurMessageMax)
        return texte;
    // One character goes to the ellipsis: 524287 + 1 + 524288 gives exactly 1048576.
    const qsizetype moitie = (LongueurMessageMax - 1) / 2;
    return texte.left(moitie) + QChar(0x2026) + texte.right(LongueurMessageMax - 1 - moitie);
}

void QtServiceMessages::information(const QString &texte) { montrer(texte, false); }

// Closing the box or pressing Escape rejects it, which counts as No.
bool QtServiceMessages::question(const QString &texte) { return montrer(texte, true); }

void QtServiceMessages::terminer()
{
    termine_ = true;
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    // exit() only tells the event loop to return; control still comes back to the caller.
    QCoreApplication::exit(0);
}

int executerModal(QDialog &dialogue)
{
    GardeModale garde;
    return dialogue.exec();
}

QString nomFichierEnregistrement(QWidget *parent, const QString &titre, const QString &dossier,
                                 const QString &filtre, const QString &suffixe)
{
    GardeModale garde;
    QFileDialog d(parent, titre, dossier, filtre);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    // The dialog adds the suffix itself, so that it asks before replacing
    // the file that will really be written.
    if (!suffixe.isEmpty())
        d.setDefaultSuffix(suffixe);
    // `parent` may be a control inside a window, so its top-level window serves as the neighbour.
    placerACote(d, parent ? parent->window() : nullptr);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}

} // namespace vel
