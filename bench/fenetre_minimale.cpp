// The yardstick of the start-up measure (bench/demarrage.sh): the smallest
// Qt Widgets window with a caption and a button, started like the simulator.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Fenetre minimale"));
    auto *disposition = new QVBoxLayout(&fenetre);
    disposition->addWidget(new QLabel(QStringLiteral("Fenêtre minimale"), &fenetre));
    auto *fermer = new QPushButton(QStringLiteral("Fermer"), &fenetre);
    QObject::connect(fermer, &QPushButton::clicked, &app, &QApplication::quit);
    disposition->addWidget(fermer);
    fenetre.show();
    return app.exec();
}
