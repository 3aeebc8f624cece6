#include "authoring/journal.h"

#include "base/text.h"

namespace journal {

std::optional<std::string> RowFor(std::string_view line, std::string_view upperName) {
    const std::size_t colon = line.find(": ");
    // Nothing before the ": ", or nothing after it.
    if (colon == std::string_view::npos || colon == 0 || line.size() <= colon + 2) return std::nullopt;
    // The speaker is compared untrimmed: only the letter case may differ.
    const std::string_view speaker = line.substr(0, colon);
    if (speaker.size() != upperName.size()) return std::nullopt;
    for (std::size_t i = 0; i < speaker.size(); ++i)
        if (text::UpperChar(speaker[i]) != upperName[i]) return std::nullopt;

    const std::string_view said = text::TrimView(line.substr(colon + 1));
    if (said.size() >= 3 && said.front() == '*' && said.back() == '*') {
        std::string row = ": ";
        row.append(said.substr(1, said.size() - 2));
        return row;
    }
    return std::string(said);
}

Counts Import(const std::vector<std::string>& lines, std::string_view characterName, const bool& stop,
              const std::function<void(std::int32_t rowsRead)>& progress, std::vector<std::string>& rows) {
    const std::string name = text::UCase(text::TrimView(characterName));
    Counts c;
    const std::size_t n = lines.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (stop) {
            c.stopped = true;
            break;
        }
        ++c.rowsRead;
        if ((c.rowsRead % kProgressEvery == 0 || i + 1 == n) && progress) progress(c.rowsRead);
        if (std::optional<std::string> row = RowFor(lines[i], name)) {
            rows.push_back(std::move(*row));
            ++c.rowsWritten;
        }
    }
    return c;
}

std::string ProgressText(std::int32_t rowsRead) { return "Parsing file (row # " + std::to_string(rowsRead) + ")"; }

std::string DoneText(std::int32_t written, const std::string& character, const std::string& scriptName) {
    return "The script was created and contains " + std::to_string(written) + " sentences for the character " +
           character + ". The corresponding file " + scriptName + ".txt is located in the \"My Scripts\" subdirectory.";
}

}  // namespace journal
