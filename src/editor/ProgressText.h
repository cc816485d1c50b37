#pragma once

#include <string>

// "U2:37" for banks 0..3, "F2:37" for banks 4..7; anything else clamps into 0..7.
inline std::string progressText(int bank, int program)
{
    bank = bank < 0 ? 0 : (bank > 7 ? 7 : bank);
    const bool user = bank < 4;
    return std::string(user ? "U" : "F") + std::to_string(user ? bank + 1 : bank - 3) + ":" +
           std::to_string(program + 1);
}
