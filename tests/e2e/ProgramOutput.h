#pragma once

#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

// What the end-to-end tests read from the programs they start.
namespace e2e {

struct Output {
    int exitCode = -1;
    std::string text;
};

// Reads a started program's output to its end and waits for it.
inline Output FinishProgram(FILE* pipe) {
    Output output;
    if (!pipe) return output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) output.text += buffer;
    const int status = pclose(pipe);
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

// The key=value fields of the first line that starts with `prefix`.
inline std::map<std::string, std::string> Fields(const std::string& text, const std::string& prefix) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        static const std::regex field(R"((\w+)=(\"[^\"]*\"|\S+))");
        for (auto it = std::sregex_iterator(line.begin(), line.end(), field); it != std::sregex_iterator(); ++it)
            fields[(*it)[1]] = (*it)[2];
        break;
    }
    return fields;
}

// The fields of every line that starts with `prefix`, in order.
inline std::vector<std::map<std::string, std::string>> EachFields(const std::string& text, const std::string& prefix) {
    std::vector<std::map<std::string, std::string>> each;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) each.push_back(Fields(line, prefix));
    return each;
}

inline int Number(const std::map<std::string, std::string>& fields, const std::string& key) {
    const auto it = fields.find(key);
    return it == fields.end() ? -1 : std::stoi(it->second);
}

// A field's value without its quotes.
inline std::string Unquoted(const std::string& value) {
    return value.size() >= 2 && value.front() == '"' && value.back() == '"' ? value.substr(1, value.size() - 2) : value;
}

}  // namespace e2e
