#pragma once

namespace ostrel::shell {

// The first start of an installed program: no register in the user's data folder yet. Asks
// whether to create one there, and whether to fill it with the demo register, instead of letting
// the first form fail on a missing file. A register beside the program or named on the command
// line is left to the user, as before.
class NewRegisterOffer {
public:
    // True when the program goes on: the register is there, or has just been written. False when
    // the user declined or the register could not be written (after one message).
    static bool run();
};

}  // namespace ostrel::shell
