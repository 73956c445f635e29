#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace tellurin::cli {

// Results for CI: JUnit XML, the format CI systems read, with one test suite
// and a test case per level, named by its file: passed, failed (not
// symmetrical or not balanced), in error (unreadable) or skipped (not reached:
// the run was stopped first). A failure's message is one short sentence, at
// most kMessageLength characters, which CI systems show in their list; the
// whole detail is the element's text, which they show expanded.
class JunitReport {
 public:
  explicit JunitReport(std::string suite) : suite_(std::move(suite)) {}

  void passed(const std::string& level);
  static constexpr std::size_t kMessageLength = 200;
  // `detail`, when given, is everything; else the summary is.
  void failed(const std::string& level, const std::string& summary, const std::string& detail = {});
  void errored(const std::string& level, const std::string& reason);
  void skipped(const std::string& level, const std::string& reason);
  // Every level from `levels[reached]` on as skipped, after an interrupted run.
  void skipRest(const std::vector<std::string>& levels, std::size_t reached);

  std::string xml() const;

 private:
  enum class Result { Passed, Failed, Error, Skipped };
  struct Case {
    std::string level;
    Result result;
    std::string message;
    std::string detail;
  };
  std::string suite_;
  std::vector<Case> cases_;
};

// --junit FILE: where the results go besides the report.
CLI::Option* AddJunitOption(CLI::App& app, std::string& path);
// Before any level is read: false, after saying why, when FILE is one of the
// levels (a report never writes over a level).
bool JunitTargetIsFree(const std::string& path, const std::vector<std::string>& levels);
// Writes the results to `path` (nothing when it is empty) in one step; a
// failure is said on stderr and makes `status` a failure.
int FinishJunit(const std::string& path, const JunitReport& report, int status);

// Text as XML character data or an attribute value: markup characters as
// entities, and characters XML cannot carry, or that would hide what the text
// says, as a visible escape (VisibleText).
std::string XmlEscaped(const std::string& text);

}  // namespace tellurin::cli
