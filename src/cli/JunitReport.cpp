/*
 * Collects one result per level in memory and writes them all at the end as a JUnit XML file.
 * Levels are recorded as passed, failed, in error or skipped, and xml() counts them and renders
 * them in the order they were recorded. JunitTargetIsFree belongs before the levels are handled,
 * because FinishJunit replaces whatever stands at the path. An empty path means that no results
 * file was asked for, and both functions then let the run go on unchanged.
 */
#include "cli/JunitReport.h"

#include <algorithm>
#include <filesystem>
#include <span>

#include "cli/CliSupport.h"
#include "cli/VisibleText.h"
#include "level/SafeFile.h"
#include "level/Utf8Path.h"

namespace tellurin::cli {

// Escapes for attribute values and element text alike, in one pass, so the ampersand of an entity
// just added is not escaped again: a<b & c becomes a&lt;b &amp; c.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : VisibleText(text)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      // Written as a reference because an XML parser turns a literal line break or tab inside an
      // attribute into a space.
      case '\n':
        out += "&#10;";
        break;
      case '\t':
        out += "&#9;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

// The text cut to `most` characters (not bytes: UTF-8 sequences stay whole), "..." at the cut.
std::string Shortened(const std::string& text, std::size_t most) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
    // Keeps most - 3 characters to leave room for the dots: with most = 10 it stops at the eighth
    // character and returns seven plus "...". Text of 8 to 10 characters would be cut too, so the
    // caller first checks that the text is too long. `most` must be at least 3, or the unsigned
    // subtraction wraps.
    if (++characters > most - 3) return text.substr(0, i) + "...";
  }
  return text;
}

// Counts every byte that does not continue a UTF-8 sequence, so a two-byte letter counts once.
std::size_t Characters(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void JunitReport::passed(const std::string& level) { cases_.push_back({level, Result::Passed, "", ""}); }

// Only the message is shortened; without a detail, the body carries the summary in full, so
// nothing is lost by the cut.
void JunitReport::failed(const std::string& level, const std::string& summary, const std::string& detail) {
  const std::string message = Characters(summary) > kMessageLength ? Shortened(summary, kMessageLength) : summary;
  cases_.push_back({level, Result::Failed, message, detail.empty() ? summary : detail});
}

void JunitReport::errored(const std::string& level, const std::string& reason) {
  cases_.push_back({level, Result::Error, reason, reason});
}

void JunitReport::skipped(const std::string& level, const std::string& reason) {
  cases_.push_back({level, Result::Skipped, reason, ""});
}

// `reached` is both the number of levels handled and the index of the first one left: with 5
// levels and reached = 3, levels[3] and levels[4] are recorded as skipped. Nothing is added when
// all were reached.
void JunitReport::skipRest(const std::vector<std::string>& levels, std::size_t reached) {
  for (std::size_t i = reached; i < levels.size(); ++i) skipped(levels[i], StoppedText(reached, levels.size()));
}

std::string JunitReport::xml() const {
  const auto count = [this](Result result) {
    return std::to_string(
        std::count_if(cases_.begin(), cases_.end(), [result](const Case& c) { return c.result == result; }));
  };
  // The same totals go on both the outer element and the suite, as there is only one suite. Passed
  // levels show only in `tests`.
  const std::string totals = " tests=\"" + std::to_string(cases_.size()) + "\" failures=\"" + count(Result::Failed) +
                             "\" errors=\"" + count(Result::Error) + "\" skipped=\"" + count(Result::Skipped) + "\"";
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += "<testsuites" + totals + ">\n";
  xml += "  <testsuite name=\"" + XmlEscaped(suite_) + "\"" + totals + ">\n";
  for (const Case& c : cases_) {
    xml += "    <testcase classname=\"" + XmlEscaped(suite_) + "\" name=\"" + XmlEscaped(c.level) + "\"";
    if (c.result == Result::Passed) {
      xml += "/>\n";
      continue;
    }
    const std::string message = XmlEscaped(c.message);
    if (c.result == Result::Skipped) {
      xml += ">\n      <skipped message=\"" + message + "\"/>\n    </testcase>\n";
      continue;
    }
    // Passed and skipped cases have left the loop body by now, so what is not a failure is an
    // error.
    const char* element = c.result == Result::Failed ? "failure" : "error";
    xml += ">\n      <" + std::string(element) + " message=\"" + message + "\">" + XmlEscaped(c.detail) + "</" +
           element + ">\n    </testcase>\n";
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
    // Equal names match even if no such file exists; equivalent() also finds one file under two
    // names, such as a link. With the error_code it returns false on failure instead of throwing.
    if (level == path || std::filesystem::equivalent(PathOf(path), PathOf(level), ignored)) {
      Fail("--junit " + ShownName(path) + " is one of the levels; choose another file for the results");
      return false;
    }
  }
  return true;
}

// Returns the run's status as it came unless the write fails; then the status can only get worse,
// so an earlier, graver one is kept.
int FinishJunit(const std::string& path, const JunitReport& report, int status) {
  if (path.empty()) return status;
  const std::string xml = report.xml();
  // A view into `xml`, which must stay alive and unchanged until the write is done.
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size());
  // A file of its own in its folder entry: never written through a link into another file.
  const FileResult written = ReplaceFolderEntry(path, bytes);
  if (written.ok) return status;
  Fail("cannot write " + ShownName(path) + ": " + WriteFailureText(written));
  return WorseStatus(status, kExitFailure);
}

}  // namespace tellurin::cli
