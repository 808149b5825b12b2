#pragma once

#include <QString>

namespace ostrel::shell {

// At start-up: when the register beside the program is still the old system's Jet file, offers
// to import it into a new register of this system. The old file is kept, unchanged, as
// ostrel-jet.mdb; the new register takes the name ostrel.mdb, with the import's report beside it.
class JetRegisterOffer {
public:
    static void run();

    static QString keptName() { return QStringLiteral("ostrel-jet.mdb"); }
};

}  // namespace ostrel::shell
