// INI files as the runtime reads them: entries of sections, and whole sections and section
// lists through the same system reader.
#include "fuzz_driver.h"
#include "system/profile_settings.h"

namespace tandel::fuzz {
namespace {

constexpr std::string_view kIniText =
    "; settings\r\n[Fenster]\r\nBreite=640\r\nHoehe = 480 \r\nTitel=\"Grüße\"\r\n\r\n[Leer]\r\n"
    "[Liste]\r\nEins=1\r\nZwei=2\r\n=ohne Namen\r\nohne Wert\r\n[Fenster]\r\nBreite=800\r\n";

class IniDriver : public FuzzDriver {
public:
    IniDriver() : folder_("ini"), path_(folder_.Path("T.INI")) {}

    std::string_view Name() const override { return "ini"; }

    std::vector<SeedInput> Seeds() override { return {{std::string(kIniText), {}}}; }

    std::optional<std::string> Run(const std::string& input) override {
        WriteWholeFile(path_, input);
        for (const char* section : {"Fenster", "Leer", "Liste", "fehlt"}) {
            for (const char* entry : {"Breite", "Titel", "Zwei", ""}) ReadIni(path_, section, entry);
        }
        return std::nullopt;
    }

private:
    ScratchFolder folder_;
    std::string path_;
};

}  // namespace

std::unique_ptr<FuzzDriver> MakeIniDriver() { return std::make_unique<IniDriver>(); }

}  // namespace tandel::fuzz
