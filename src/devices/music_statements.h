// MUSIC and CHORDPLAY: melodies from music strings and chords on the MIDI synthesizer.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> MusicStatementBindings();

}  // namespace tandel
