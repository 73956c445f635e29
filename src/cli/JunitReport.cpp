#include "cli/JunitReport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>

#include "cli/CliSupport.h"
#include "level/SafeFile.h"
#include "level/Utf8Path.h"

namespace tellurin::cli {

namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t Utf8Length(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  // No overlong forms, surrogates or values past U+10FFFF.
  if ((lead == 0xE0 && byte(at + 1) < 0xA0) || (lead == 0xED && byte(at + 1) > 0x9F) ||
      (lead == 0xF0 && byte(at + 1) < 0x90) || (lead == 0xF4 && byte(at + 1) > 0x8F))
    return 0;
  return length;
}

}  // namespace

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = Utf8Length(text, i);
      if (length > 0) {
        out.append(text, i, length);
        i += length;
        continue;
      }
    }
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        if (c >= 0x20 && c < 0x80 && c != 0x7F) {
          out += static_cast<char>(c);
        } else if (c == '\n' || c == '\t') {
          out += c == '\n' ? "&#10;" : "&#9;";
        } else {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\x%02X", c);
          out += escape;
        }
    }
    ++i;
  }
  return out;
}

void JunitReport::passed(const std::string& level) { cases_.push_back({level, Result::Passed, ""}); }

void JunitReport::failed(const std::string& level, const std::string& summary) {
  cases_.push_back({level, Result::Failed, summary});
}

void JunitReport::errored(const std::string& level, const std::string& reason) {
  cases_.push_back({level, Result::Error, reason});
}

std::string JunitReport::xml() const {
  const auto count = [this](Result result) {
    return std::to_string(std::count_if(cases_.begin(), cases_.end(), [result](const Case& c) { return c.result == result; }));
  };
  const std::string totals = " tests=\"" + std::to_string(cases_.size()) + "\" failures=\"" + count(Result::Failed) +
                             "\" errors=\"" + count(Result::Error) + "\"";
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += "<testsuites" + totals + ">\n";
  xml += "  <testsuite name=\"" + XmlEscaped(suite_) + "\"" + totals + ">\n";
  for (const Case& c : cases_) {
    xml += "    <testcase classname=\"" + XmlEscaped(suite_) + "\" name=\"" + XmlEscaped(c.level) + "\"";
    if (c.result == Result::Passed) {
      xml += "/>\n";
      continue;
    }
    const char* element = c.result == Result::Failed ? "failure" : "error";
    const std::string message = XmlEscaped(c.message);
    xml += ">\n      <" + std::string(element) + " message=\"" + message + "\">" + message + "</" + element +
           ">\n    </testcase>\n";
  }
  xml += "  </testsuite>\n</testsuites>\n";
  return xml;
}

CLI::Option* AddJunitOption(CLI::App& app, std::string& path) {
  return app
      .add_option("--junit", path,
                  "also write the results as JUnit XML to FILE, as CI systems read them: a test case per level, "
                  "failed when the level is not what the command asks of it, in error when it cannot be read")
      ->check(kNotEmpty)
      ->check(kNotAnOption)
      ->type_name("FILE");
}

bool JunitTargetIsFree(const std::string& path, const std::vector<std::string>& levels) {
  if (path.empty()) return true;
  for (const std::string& level : levels) {
    std::error_code ignored;
    if (level == path || std::filesystem::equivalent(PathOf(path), PathOf(level), ignored)) {
      Fail("--junit " + ShownName(path) + " is one of the levels; choose another file for the results");
      return false;
    }
  }
  return true;
}

int FinishJunit(const std::string& path, const JunitReport& report, int status) {
  if (path.empty()) return status;
  const std::string xml = report.xml();
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size());
  const FileResult written = WriteFileSafely(path, bytes, OldTail::Drop);
  if (written.ok) return status;
  Fail("cannot write " + ShownName(path) + ": " + WriteFailureText(written));
  return WorseStatus(status, kExitFailure);
}

}  // namespace tellurin::cli
