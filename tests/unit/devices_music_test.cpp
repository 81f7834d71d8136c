// The music-string language and the chord player's arithmetic: which messages a melody or a
// chord sends, with which timing, and what the settings keep between melodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "devices/chord_values.h"
#include "devices/music_string.h"

namespace tandel {
namespace {

// "<status hex> <data> <data>", or "-" for no message.
std::string MessageText(uint32_t message) {
    // Packs a message as low byte status, next byte first data, third byte second data; status
    // prints in hex and data in decimal, so 0x00643090 reads "90 48 100". A zero message stands
    // for none and prints "-".
    if (message == 0) return "-";
    char text[24];
    std::snprintf(text, sizeof text, "%02X %u %u", message & 0xFF, (message >> 8) & 0xFF, (message >> 16) & 0xFF);
    return text;
}

// Each step as "<start> <soundMs> <release> <silentMs>", or just its message when untimed.
std::string Described(const std::vector<MelodyStep>& steps) {
    // Steps are joined by " | ". A step whose sound, silence and release are all zero prints only
    // its start message, which is how the opening "C0 0 0" appears.
    std::string text;
    for (const MelodyStep& step : steps) {
        if (!text.empty()) text += " | ";
        text += MessageText(step.start);
        if (step.soundMs == 0 && step.silentMs == 0 && step.release == 0) continue;
        // After the start message come soundMs, the release message and silentMs, in that order.
        for (const std::string& part : {std::to_string(step.soundMs), MessageText(step.release), std::to_string(step.silentMs)}) {
            text += ' ';
            text += part;
        }
    }
    return text;
}

std::string FreshMelody(const char* text) {
    // A new MusicSettings for each call keeps one case's tempo, octave or channel from leaking
    // into the next.
    MusicSettings settings;
    return Described(MelodySteps(text, settings));
}

TEST(MusicString, PlaysEachLetterAndMark) {
    struct Case {
        const char* music;
        const char* steps;
    };
    // Every melody opens with "C0 0 0". A quarter at tempo 120 lasts 500 ms; normal mode sounds
    // 7/8 of it (437) and stays silent 1/8 (62), both cut down. The note goes out as 90 key 100
    // and is released as 90 key 0; O5 C gives key 60, so the default octave's C is 48.
    constexpr Case kCases[] = {
        {"T120 L4 C", "C0 0 0 | 90 48 100 437 90 48 0 62"},  // normal: 7/8 sounding, 1/8 silent
        {"C8.", "C0 0 0 | 90 48 100 328 90 48 0 46"},        // an eighth dotted lasts 375 ms
        {"L3 C", "C0 0 0 | 90 48 100 582 90 48 0 83"},       // 666.7 ms cut to 666
        {"C# C+ D-", "C0 0 0 | 90 49 100 437 90 49 0 62 | 90 49 100 437 90 49 0 62 | 90 49 100 437 90 49 0 62"},
        {"O5 C", "C0 0 0 | 90 60 100 437 90 60 0 62"},
        {"<C>>C", "C0 0 0 | 90 36 100 437 90 36 0 62 | 90 60 100 437 90 60 0 62"},
        {"O9 B", "C0 0 0 | 90 83 100 437 90 83 0 62"},       // the octave stays within 0-6
        {"O0 << C", "C0 0 0 | - 437 - 62"},                  // key 0 is not sent, the time passes
        {"O0 C#", "C0 0 0 | 90 1 100 437 90 1 0 62"},
        {"K5 C K20 C", "C0 0 0 | 95 48 100 437 95 48 0 62 | 90 48 100 437 90 48 0 62"},
        {"V200 C", "C0 0 0 | 90 48 127 437 90 48 0 62"},     // more than 127 would be a status
        {"I200 I7", "C0 0 0 | C0 127 0 | C0 7 0"},
        {"MS C ML C", "C0 0 0 | 90 48 100 250 90 48 0 250 | 90 48 100 500 90 48 0 0"},
        {"MX C D P", "C0 0 0 | - 0 - 500"},                  // an unknown mode plays no note
        {"P2 P4.", "C0 0 0 | - 0 - 1000 | - 0 - 750"},
        {"T0 C", "C0 0 0 | 90 48 100 0 90 48 0 0"},
        {"c z! e", "C0 0 0 | 90 48 100 437 90 48 0 62 | 90 52 100 437 90 52 0 62"},
        {"", "C0 0 0"},
    };
    // The case's music text is printed on failure to show which melody broke.
    for (const Case& c : kCases) EXPECT_EQ(FreshMelody(c.music), c.steps) << c.music;
}

TEST(MusicString, SettingsLastFromOneMelodyToTheNext) {
    MusicSettings settings;
    // The steps of this first call are discarded; only what it leaves in settings matters. In the
    // next call, A in octave 3 is key 45 on channel 2 with instrument 5 and volume 90. An eighth
    // at tempo 60 is 500 ms, split 250/250 by MS.
    MelodySteps("T60 L8 V90 K2 I5 MS O3", settings);
    EXPECT_EQ(Described(MelodySteps("A", settings)), "C2 5 0 | 92 45 90 250 92 45 0 250");
}

TEST(MusicString, NoteLengthsFollowTempoAndDot) {
    // The expected values match 240000 / (tempo * length), times 1.5 when dotted, cut down: 7 and
    // 3 give 240000 / 21 = 11428. A zero tempo or length gives 0.
    EXPECT_EQ(NoteMilliseconds(120, 4, false), 500);
    EXPECT_EQ(NoteMilliseconds(120, 8, true), 375);
    EXPECT_EQ(NoteMilliseconds(0, 4, false), 0);
    EXPECT_EQ(NoteMilliseconds(120, 0, true), 0);
    EXPECT_EQ(NoteMilliseconds(7, 3, false), 11428);
}

std::string ChordText(const std::vector<int32_t>& values, const ChannelInstruments& instruments,
                      std::string* releases = nullptr) {
    // ChordMessages puts into switchedOn the release message of each note it starts; they are
    // printed into releases only when the caller asks.
    std::vector<uint32_t> switchedOn;
    std::string text;
    for (uint32_t message : ChordMessages(values, instruments, switchedOn)) text += MessageText(message) + ";";
    if (releases) {
        for (uint32_t message : switchedOn) *releases += MessageText(message) + ";";
    }
    return text;
}

ChannelInstruments Unchanged() {
    // With every channel unchanged, no program change comes before the notes.
    ChannelInstruments instruments;
    instruments.fill(kInstrumentUnchanged);
    return instruments;
}

TEST(ChordValues, ValuesGoToTheirChannelsWithThirdAndNinthTraded) {
    EXPECT_EQ(ChordChannel(0), 0);
    EXPECT_EQ(ChordChannel(3), 9);
    EXPECT_EQ(ChordChannel(9), 3);
    EXPECT_EQ(ChordChannel(15), 15);
    std::string releases;
    // Value v sounds key v - 1 at velocity 127, on the channel its position maps to. A zero value
    // sends nothing, and the fourth value lands on channel 9, so {0, 0, 0, 3} sends only "99 2
    // 127".
    EXPECT_EQ(ChordText({61, 65, 68}, Unchanged(), &releases), "90 60 127;91 64 127;92 67 127;");
    EXPECT_EQ(releases, "90 60 0;91 64 0;92 67 0;");
    EXPECT_EQ(ChordText({0, 0, 0, 3}, Unchanged()), "99 2 127;");
}

TEST(ChordValues, NegativeValuesSwitchOffAndKeysBeyond127AreSkipped) {
    std::string releases;
    // -61 switches key 60 off at once and adds no release. 129 would be key 128 and is skipped;
    // 128 is key 127 on channel 2. 200 is skipped too. Only the note switched on gets a release.
    EXPECT_EQ(ChordText({-61, 129, 128, 200}, Unchanged(), &releases), "90 60 0;92 127 127;");
    EXPECT_EQ(releases, "92 127 0;");
    const std::vector<int32_t> seventeen(17, 2);
    // Only 16 channels exist, so the seventeenth value sends nothing.
    const std::string sixteen = ChordText(seventeen, Unchanged());
    EXPECT_EQ(std::count(sixteen.begin(), sixteen.end(), ';'), 16);
}

TEST(ChordValues, StoredInstrumentsPrecedeTheirChannelsNotes) {
    ChannelInstruments instruments = Unchanged();
    // Instruments are stored by the same position-to-channel map: -1 leaves a channel unchanged,
    // 300 is cut to 127, and the fourth entry lands on channel 9.
    StoreChordInstruments({5, -1, 300, 40}, instruments);
    EXPECT_EQ(instruments[0], 5);
    EXPECT_EQ(instruments[1], kInstrumentUnchanged);
    EXPECT_EQ(instruments[2], 127);
    EXPECT_EQ(instruments[9], 40);
    // Only channel 0 both has an instrument and plays a note, so a single program change comes
    // first; the instruments of channels 2 and 9 are not sent.
    EXPECT_EQ(ChordText({61, 61}, instruments), "C0 5 0;90 60 127;91 60 127;");
}

TEST(ChordValues, TimedChordsAndBeepsLastTheirUnits) {
    EXPECT_EQ(ChordMilliseconds(2, 0), 1000);
    EXPECT_EQ(ChordMilliseconds(2, 2), 2000);
    EXPECT_EQ(ChordMilliseconds(3, 1), 999);
    EXPECT_EQ(ChordMilliseconds(0, 5), 0);
    // Ten times the beep units gives ten times the time, up to the cut-down last digit. A negative
    // value gives 0.
    EXPECT_EQ(BeepMilliseconds(100), 263);
    EXPECT_EQ(BeepMilliseconds(1000), 2631);
    EXPECT_EQ(BeepMilliseconds(-5), 0);
}

}  // namespace
}  // namespace tandel
