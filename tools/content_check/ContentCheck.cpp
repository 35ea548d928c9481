/*
 * Loads the game's tables, runs the cross-table checks on them and prints the collected faults
 * with a summary line. RunContentCheck reads the text id list first, sets the content directory,
 * and only then calls Table::Init. The loaded tables are shared static state: the checks run
 * between Table::Init and Table::Clear, and all write into one Faults object. CheckMembers instead
 * parses the raw JSON again, because an unknown member leaves no trace in a loaded row.
 */
#include "tools/content_check/ContentCheck.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/tables/Txt.h"

// The loader ignores members it does not know, so a misspelt column would
// silently read as its default; and a row without its key reads as key 0.
void CheckMembers(const std::string& contentDir, Faults& faults) {
    engine::Paths::SetContentDir(contentDir);
    for (const TableInfo& t : Table::All()) {
        const auto text = Txt::Get(t.path);
        if (!text) continue;  // the loader reports it
        // The last argument turns exceptions off, so malformed JSON gives a discarded value. The
        // next line skips it, along with documents that have no "ls" array.
        const auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("ls") || !doc["ls"].is_array()) continue;
        const auto& rows = doc["ls"];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].is_object()) continue;
            // Row positions count from 0, so the first row is reported as ls[0].
            const std::string where = "ls[" + std::to_string(i) + "]";
            if (!rows[i].contains(std::string(t.KeyName())))
                faults.Add(t.path, where, "has no key member \"" + std::string(t.KeyName()) + "\"");
            for (const auto& [name, value] : rows[i].items()) {
                // A leading underscore marks a note for authors.
                if (!name.empty() && name[0] == '_') continue;
                if (!t.HasMember(name))
                    faults.Add(t.path, where, "unknown member \"" + name + "\" (the game ignores it; misspelt?)");
            }
        }
    }
}

int RunContentCheck(const CheckOptions& options, std::ostream& out) {
    std::ifstream idsFile(options.textIdsFile, std::ios::binary);
    if (!idsFile) {
        out << "content_check: cannot read the text id list \"" << options.textIdsFile << "\"\n";
        return 2;
    }
    std::stringstream ids;
    ids << idsFile.rdbuf();

    Faults faults;
    // Bad lines of the id list land in the same Faults object as the table checks, so they are
    // printed even when loading the tables fails.
    const std::vector<TextIdRule> codeIds = ParseTextIdRules(ids.str(), options.textIdsFile, faults);

    engine::Paths::SetContentDir(options.contentDir);
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    const TableResult loaded = Table::Init();
    if (!loaded) {
        // Nothing else can be judged on half-loaded tables.
        faults.Add(loaded.message, "", "loading stops here");
    } else {
        CheckMembers(options.contentDir, faults);
        TableRules::CheckSafety(faults);
        CheckLevelFlow(faults);
        CheckHero(faults);
        CheckEnemies(faults);
        CheckEffects(faults);
        CheckDraft(faults);
        CheckEconomy(faults);
        CheckOffers(faults);
        CheckGuide(faults);
        CheckTexts(codeIds, faults);
        CheckSounds(options.contentDir, faults);
    }
    for (const std::string& line : faults.Lines()) out << line << "\n";
    out << "content_check: " << faults.Lines().size() << " fault(s) in " << options.contentDir << "\n";
    Table::Clear();
    // A failed load has added its own fault by now, so it also ends in exit code 1.
    return faults.Empty() ? 0 : 1;
}
