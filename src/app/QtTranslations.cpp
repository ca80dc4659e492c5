/*
 * Loads Qt's Portuguese catalogue and installs it.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zerlok {

bool installPortugueseQtTexts(QCoreApplication& app)
{
    // installTranslator takes no ownership, so the application is made the parent and deletes it.
    auto* translator = new QTranslator(&app);
    if (!translator->load("qtbase_pt_BR", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace zerlok
