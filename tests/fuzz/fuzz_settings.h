// What the command line tells the drivers beyond the session options.
#pragma once

#include <string>
#include <vector>

namespace tandel::fuzz {

struct FuzzSettings {
    // Folders of program sources (*.tnd) whose operands seed the evaluator.
    std::vector<std::string> programFolders;
};

extern FuzzSettings gFuzzSettings;

}  // namespace tandel::fuzz
