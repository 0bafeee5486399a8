#include "ui/garde_modale.h"

#include <QGuiApplication>
#include <QWindow>
#include <map>

namespace vel {

namespace {

int ouvertes = 0;
int prochainNumero = 1;

std::map<int, std::function<void(bool)>> &ecouteurs()
{
    static std::map<int, std::function<void(bool)>> m;
    return m;
}

void prevenir(bool tenu)
{
    // A copy: a listener may come or go while it is told.
    const auto copie = ecouteurs();
    for (const auto &[numero, rappel] : copie)
        rappel(tenu);
}

} // namespace

GardeModale::GardeModale()
{
    if (ouvertes++ == 0)
        prevenir(true);
}

GardeModale::~GardeModale()
{
    if (--ouvertes == 0)
        prevenir(false);
}

bool GardeModale::modaleOuverte()
{
    if (ouvertes > 0)
        return true;
    // Only a GUI application has modal windows to ask about.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QGuiApplication::modalWindow();
}

bool GardeModale::gardee() { return ouvertes > 0; }

int GardeModale::ecouter(std::function<void(bool)> rappel)
{
    const int numero = prochainNumero++;
    ecouteurs().emplace(numero, std::move(rappel));
    return numero;
}

void GardeModale::oublier(int numero) { ecouteurs().erase(numero); }

} // namespace vel
