// The yardstick of the start-up measure (bench/demarrage.sh): the smallest
// Qt Widgets window with a caption and a button, started like the simulator.
// With --repaint HZ it is also the yardstick of the window's CPU measure
// (bench/cpu_fenetre.sh --floor): HZ times a second it sets a label's text
// and repaints a 4 x 4 pixel box, the least a window showing a moving
// picture and a changing status line pays for each frame on a display.
#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstring>

namespace {

class Boite : public QWidget {
public:
    explicit Boite(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(64, 64);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    int n = 0;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), (n & 1) ? Qt::darkGreen : Qt::darkCyan);
    }
};

} // namespace

int main(int argc, char **argv)
{
    int hz = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repaint") == 0 && i + 1 < argc) {
            hz = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage : fenetre-minimale [--repaint HZ]\n\n"
                        "La plus petite fenêtre Qt Widgets, étalon de bench/demarrage.sh.\n"
                        "  --repaint HZ   change le texte d'une étiquette et repeint 4 x 4 pixels\n"
                        "                 HZ fois par seconde (étalon de bench/cpu_fenetre.sh)\n");
            return 0;
        }
    }
    QApplication app(argc, argv);
    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Fenetre minimale"));
    auto *disposition = new QVBoxLayout(&fenetre);
    auto *texte = new QLabel(QStringLiteral("Fenêtre minimale"), &fenetre);
    disposition->addWidget(texte);
    auto *fermer = new QPushButton(QStringLiteral("Fermer"), &fenetre);
    QObject::connect(fermer, &QPushButton::clicked, &app, &QApplication::quit);
    disposition->addWidget(fermer);
    QTimer images;
    Boite *boite = nullptr;
    if (hz > 0) {
        boite = new Boite(&fenetre);
        disposition->addWidget(boite);
        // Laid out once, as the simulator's status line: a new text only
        // repaints the label.
        texte->setFixedSize(600, 20);
        images.setTimerType(Qt::PreciseTimer);
        QObject::connect(&images, &QTimer::timeout, [&] {
            ++boite->n;
            texte->setText(QStringLiteral("Temps : %1 s").arg(boite->n / double(hz), 0, 'f', 2));
            boite->update(QRect(10, 10, 4, 4));
        });
        images.start(1000 / hz);
    }
    fenetre.show();
    return app.exec();
}
