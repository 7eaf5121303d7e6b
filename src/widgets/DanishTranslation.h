#pragma once
// Qt's own texts (standard buttons, the colour, file and print dialogs, the
// overwrite question) in Danish, whatever the user's locale: everything the
// viewer shows is Danish.

#include <QString>

namespace kurvato {

struct QtTranslationLoad {
    enum class Outcome {
        Loaded,  // Qt's Danish texts are in force
        Missing, // no readable qtbase_da.qm: Qt's texts stay English
    };
    Outcome outcome;
    QString file; // the catalogue looked for
};

// Loads qtbase_da.qm from `folder` (Qt's translations folder unless given)
// into the running application. Loading again replaces the earlier one.
QtTranslationLoad installDanishQtTranslation(const QString& folder = {});

} // namespace kurvato
