#include "ui/qt_services.h"

#include "model/texte.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace vel {

void QtServiceMessages::information(const QString &texte)
{
    // A path may hold a project name of any length: show what fits.
    QMessageBox::information(QApplication::activeWindow(), TitreApplication, texteAffichable(texte, 120, 30),
                             QMessageBox::Ok);
}

bool QtServiceMessages::question(const QString &texte)
{
    return QMessageBox::question(QApplication::activeWindow(), TitreApplication, texteAffichable(texte, 120, 30),
                                 QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void QtServiceMessages::terminer()
{
    termine_ = true;
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(0);
}

} // namespace vel
