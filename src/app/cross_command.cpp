/*
 * Evaluates a contest from the EDI logs named on the command line and turns the outcome into
 * console text, an optional HTML page, optional letters and an exit status. Inputs are expanded to
 * files, sorted and stripped of duplicates, then read into one ReadLogs, whose positions serve as
 * the log indexes of the evaluation. Then control splits: with the operator's own log only that
 * station's view is printed; otherwise the output targets are checked, the report is printed, and
 * the page and letters are written. Problems counted on the way, together with logs the evaluation
 * left out, turn success into kExitFailure.
 */
#include "cross_command.h"

#include "contest_log.h"
#include "cross_check.h"
#include "cross_report.h"
#include "czech_reason.h"
#include "czech_text.h"
#include "exit_status.h"
#include "file_path.h"
#include "file_system.h"
#include "huge_pages.h"
#include "log_command.h"
#include "log_file.h"
#include "report_output.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <new>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace zemlan {
namespace {

namespace fs = std::filesystem;

// Hands back the status, so that a caller reports and leaves in one statement.
int Refuse(const std::string& message) {
  PrintUtf8(stderr, "zemlan: " + message + "\n");
  return kExitCannotRun;
}

// For notices that do not decide the exit status by themselves; a caller that wants the notice to
// count raises `problems` too.
void Tell(const std::string& message) { PrintUtf8(stderr, "zemlan: " + message + "\n"); }

std::string Quoted(const std::string& name) { return "„" + name + "“"; }

bool IsEdiName(const fs::path& path) {
  // Only ASCII letters are lowered, whatever the locale: "LOG.EDI" gives ".edi" and matches. A
  // file called just ".edi" has no extension for std::filesystem and is passed over.
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return extension == ".edi";
}

// A file to read: its path and the name the reports give it.
struct Found {
  fs::path path;
  std::string shown;
};

// The files the inputs name: a file as it is, a folder's *.edi in it and
// below, whatever they are, so that reading tells what is no log (links to
// folders are not followed, nor folders deeper than kMaxCrossFolderDepth). What
// cannot be walked is told; `problems` counts it.
std::vector<Found> FindLogs(const QStringList& inputs, std::size_t& problems) {
  std::vector<Found> found;
  for (const QString& input : inputs) {
    const fs::path path = FilePath(input);
    std::error_code error;
    // Whatever is not a directory, even a path that does not exist, goes on as a file without the
    // *.edi test; ReadInto tells it if it cannot be opened.
    if (!fs::is_directory(path, error)) {
      found.push_back({path, input.toStdString()});
      continue;
    }
    bool tooDeep = false;
    fs::recursive_directory_iterator walk(path, fs::directory_options::skip_permission_denied, error);
    // A failed start or step sets `error` and ends the loop; the files found up to then stay in
    // the list and are still evaluated.
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
      // Kept apart from `error`, so that one entry whose kind cannot be found out counts as no
      // folder and does not end the walk.
      std::error_code kind;
      const bool folder = walk->is_directory(kind) && !walk->is_symlink(kind);
      if (!folder && IsEdiName(walk->path())) found.push_back({walk->path(), walk->path().string()});
      // Entries directly in the named folder have depth 0. With the limit at 64, files at depth 64
      // are still taken, but a folder at depth 64 is not entered. This must be set before the next
      // increment, which is what would step into the folder.
      if (folder && walk.depth() >= kMaxCrossFolderDepth) {
        walk.disable_recursion_pending();
        tooDeep = true;
      }
    }
    // Told and counted once for an input, however many of its folders were too deep.
    if (tooDeep) {
      Tell("složka " + Quoted(input.toStdString()) + " má složky zanořené hlouběji než " +
           std::to_string(kMaxCrossFolderDepth) + " úrovní; ty hlubší jsem neprošel.");
      ++problems;
    }
    if (error) {
      Tell("složku " + Quoted(input.toStdString()) + " nelze celou projít (" + CzechReason(error) + ").");
      ++problems;
    }
  }
  return found;
}

// The files by name, each once: the same file named twice (by another path
// or a link) is told and read once.
std::vector<Found> Ordered(std::vector<Found> found, std::size_t& problems) {
  // The folder plays no part unless names are equal: "b/a.edi" comes before "a/b.edi". The help
  // promises that of two logs of one station the first by file name counts, so the evaluation must
  // get the files in this order.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    const std::string first = a.path.filename().string();
    const std::string second = b.path.filename().string();
    return first != second ? first < second : a.shown < b.shown;
  });
  std::set<fs::path> seen;
  std::vector<Found> once;
  for (Found& file : found) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(file.path, error);
    // A file whose canonical path cannot be worked out is kept, not taken for a duplicate. A real
    // duplicate counts as a problem, so naming one file twice ends in kExitFailure even where
    // every log took part.
    if (!error && !seen.insert(canonical).second) {
      Tell(Quoted(file.shown) + " je uveden víckrát; čtu ho jednou.");
      ++problems;
      continue;
    }
    once.push_back(std::move(file));
  }
  return once;
}

// The logs read, in the order they are evaluated.
struct ReadLogs {
  // A deque, because its push_back leaves earlier elements where they are: `shown.logs` points at
  // them, and a vector would leave those pointers dangling when it grows.
  std::deque<contest::Log> logs;
  // `logs` and `names` grow together, so one index means the same log in both. The pointers lead
  // into the deque above, so a copy of ReadLogs would still point into the original; pass it by
  // reference.
  contest::CrossLogs shown;
  std::set<fs::path> paths;  // canonical, so that no output replaces a log
  std::size_t problems = 0;
};

// Adds one log to `logs`, `shown` and `paths`, or on failure tells why, counts a problem and
// leaves those three as they were.
bool ReadInto(const Found& file, std::pmr::memory_resource& memory, ReadLogs& read) {
  std::string problem;
  std::optional<contest::OpenedLog> opened = contest::OpenLog(file.path, file.shown, &memory, problem);
  if (!opened) {
    Tell(problem + " Vynechán.");
    ++read.problems;
    return false;
  }
  read.logs.push_back(std::move(opened->log));
  // Taken from the deque and not from `opened`, whose log has been moved out and which ends with
  // this call.
  read.shown.logs.push_back(&read.logs.back());
  read.shown.names.push_back(file.shown);
  std::error_code error;
  read.paths.insert(fs::weakly_canonical(file.path, error));
  return true;
}

// Canonical paths are compared, so a log named through a symbolic link or with ".." in its path is
// recognised. The output need not exist yet: weakly_canonical resolves the part of the path that
// does.
std::optional<std::string> ReplacesALog(const ReadLogs& read, const fs::path& output) {
  std::error_code error;
  if (read.paths.count(fs::weakly_canonical(output, error)) != 0) {
    return Quoted(output.string()) + " je sám vyhodnocovaný deník; ten se nikdy nepřepisuje, zvolte jiný výstup.";
  }
  return std::nullopt;
}

// Both the page and the letters reach the disk through here. The check against the logs is made
// for each file, as OutputTargetProblem looks at the page only and a letter's name is not known
// before its turn. Empty means written.
std::optional<std::string> Write(const fs::path& path, const std::string& text, const ReadLogs& read) {
  if (std::optional<std::string> refusal = ReplacesALog(read, path)) return refusal;
  if (const std::error_code error = ReplaceFile(path, text)) {
    return Quoted(path.string()) + " se nepodařilo zapsat (" + CzechReason(error) + ").";
  }
  return std::nullopt;
}

// "zapsány 3 zprávy"
std::string LettersWritten(std::size_t count) {
  return std::string(CzechPlural(count, "zapsána", "zapsány", "zapsáno")) + " " + std::to_string(count) + " " +
         std::string(CzechPlural(count, "zpráva", "zprávy", "zpráv"));
}

// The letter's name, with a number where another letter of this run has
// it already: calls such as OK1KHL/P and OK1KHL-P name one file.
std::string UniqueName(const std::string& name, std::set<std::string>& used) {
  // `used` knows only the names of this run; a file already lying in the folder does not lead to a
  // number.
  if (used.insert(name).second) return name;
  // With "A.txt" taken, the stem "A" and the extension ".txt" give "A_2.txt", then "A_3.txt". In a
  // name without a dot rfind finds nothing, so the whole name is the stem and the number goes at
  // its end.
  const std::string stem = name.substr(0, name.rfind('.'));
  const std::string extension = name.substr(stem.size());
  for (std::size_t number = 2;; ++number) {
    std::string numbered = stem;
    numbered.append("_").append(std::to_string(number)).append(extension);
    if (used.insert(numbered).second) return numbered;
  }
}

// The letters into the folder; the first failure stops them.
std::optional<std::string> WriteLetters(const QString& folder, const contest::Evaluation& evaluation,
                                        const ReadLogs& read, const contest::CrossOptions& options) {
  const fs::path path = FilePath(folder);
  std::set<std::string> used;
  std::size_t written = 0;
  for (const contest::ContestGroup& group : evaluation.groups) {
    for (const contest::StationResult& station : group.stations) {
      const std::string name = UniqueName(contest::LetterName(group, station), used);
      if (std::optional<std::string> problem =
              Write(path / name, contest::StationLetter(group, station, read.shown, options), read)) {
        std::string before = LettersWritten(written);
        // Each form LettersWritten can begin with starts with a plain "z", a single byte in UTF-8,
        // so it can be raised in place: after three letters the sentence reads "Zapsány 3 zprávy
        // před ní." Those letters stay in the folder.
        before[0] = 'Z';
        return *problem + " " + before + " před ní.";
      }
      ++written;
    }
  }
  Tell("do " + Quoted(folder.toStdString()) + " " + LettersWritten(written) + ".");
  return std::nullopt;
}

// Why an output cannot be written where it is to go, found before any is
// written: the letters' folder missing, the page over a log or in no folder.
std::optional<std::string> OutputTargetProblem(const CrossRequest& request, const ReadLogs& read) {
  std::error_code error;
  // An error while asking also gives false, so a folder that cannot be looked at is told as
  // missing.
  if (request.ubnFolder && !fs::is_directory(FilePath(*request.ubnFolder), error)) {
    return "složka " + Quoted(request.ubnFolder->toStdString()) + " pro zprávy neexistuje; nic nebylo zapsáno.";
  }
  if (!request.resultsFile) return std::nullopt;
  const fs::path page = FilePath(*request.resultsFile);
  if (std::optional<std::string> refusal = ReplacesALog(read, page)) return *refusal + " Nic nebylo zapsáno.";
  // A bare name such as "page.html" has an empty parent path, which is no directory to the test
  // below; the current folder stands for it.
  const fs::path folder = page.parent_path().empty() ? fs::path(".") : page.parent_path();
  if (!fs::is_directory(folder, error)) {
    return Quoted(page.string()) + " se nepodařilo zapsat (složka neexistuje). Nic nebylo zapsáno.";
  }
  return std::nullopt;
}

// The page, then the letters; a page that fails stops both.
int Outputs(const CrossRequest& request, const contest::Evaluation& evaluation, const ReadLogs& read,
            const contest::CrossOptions& options) {
  // The page goes first, so its failure can say that nothing was written; a letter that fails
  // later tells how many went before it.
  if (request.resultsFile) {
    if (const std::optional<std::string> problem =
            Write(FilePath(*request.resultsFile), contest::ResultsHtml(evaluation, read.shown, options), read)) {
      return Refuse(*problem + " Nic nebylo zapsáno.");
    }
  }
  if (request.ubnFolder) {
    if (const std::optional<std::string> problem = WriteLetters(*request.ubnFolder, evaluation, read, options)) {
      return Refuse(*problem);
    }
  }
  return kExitSuccess;
}

// The organiser's report on standard output, with --csv the lines per
// contact there and the rest on standard error; why it was not all written.
std::optional<std::string> PrintResults(const CrossRequest& request, const contest::Evaluation& evaluation,
                                        const ReadLogs& read, const contest::CrossOptions& options) {
  ReportOutput out;
  const auto toOut = [&out](std::string_view piece) { out.Print(piece); };
  std::error_code summaryFailure;
  if (request.csv) {
    contest::WriteVerdictCsv(evaluation, read.shown, toOut);
    contest::WriteResults(evaluation, read.shown, options, [&summaryFailure](std::string_view piece) {
      // The first failure is kept and later pieces are dropped, while WriteResults runs on to its
      // end.
      if (!summaryFailure) summaryFailure = PrintUtf8(stderr, piece);
    });
    // Flushing brings out an error that buffering had hidden so far; errno is read at once, before
    // another call can change it.
    if (!summaryFailure && std::fflush(stderr) != 0) summaryFailure = {errno, std::generic_category()};
  } else {
    contest::WriteResults(evaluation, read.shown, options, toOut);
  }
  // Where both streams failed, only this failure is returned.
  if (const std::error_code failure = out.Finish()) {
    return "zprávu se nepodařilo vypsat na standardní výstup (" + CzechReason(failure) + ").";
  }
  if (summaryFailure) return "souhrn se nepodařilo vypsat na chybový výstup (" + CzechReason(summaryFailure) + ").";
  return std::nullopt;
}

// The operator's view: the usual check of the log with each contact's
// verdict beside it, and the score to expect.
std::error_code PrintOwnView(const contest::ContestGroup& group, const contest::StationResult& station,
                             const ReadLogs& read, const contest::CrossOptions& options, bool rulesGiven) {
  // `station.log` is the position in the order of reading, the same order in which the evaluation
  // got the logs.
  const contest::Log& log = *read.shown.logs[station.log];
  std::string problem;
  // The log took part, so its own locator serves the rule.
  const std::optional<contest::CheckResult> result =
      contest::CheckFrom(log, options.rules, station.own, std::pmr::get_default_resource(), problem);
  ReportOutput out;
  const auto toOut = [&out](std::string_view piece) { out.Print(piece); };
  out.Print(LogHeading(log, options.rules, station.own).toStdString());
  out.Print(contest::EvaluationHeading(options) + "\n");
  // The cells are asked for by contact index while the table is written. The lambda holds
  // references to this function's arguments and must not be kept beyond the call.
  const contest::ExtraColumn verdicts{
      "vyhodnocení", [&](std::size_t contact) { return contest::VerdictCell(group, station, read.shown, contact); }};
  contest::WriteContactTable(log, *result, toOut, &verdicts);
  out.Print("\n");
  out.Print(contest::TotalsTable(log, *result));
  // With --rules the user has already chosen, so no hint is looked for.
  if (!rulesGiven) {
    if (const std::optional<std::string> hint = RuleHint(log, options.rules, station.own)) out.Print(*hint);
  }
  out.Print(contest::ExpectedScoreLine(station));
  out.Print(contest::HintLines(group, read.shown));
  return out.Finish();
}

// Null means that the evaluation gave this log no result, and `*group` is then left untouched.
// Both pointers lead into `evaluation` and are good only while it lives.
const contest::StationResult* StationOfLog(const contest::Evaluation& evaluation, std::size_t log,
                                           const contest::ContestGroup** group) {
  for (const contest::ContestGroup& candidate : evaluation.groups) {
    for (const contest::StationResult& station : candidate.stations) {
      if (station.log == log) {
        *group = &candidate;
        return &station;
      }
    }
  }
  return nullptr;
}

int Evaluate(const CrossRequest& request) {
  const std::optional<contest::Rules> rules = ParseRules(request.rules);
  if (!rules) {
    return Refuse("pravidla " + Quoted(request.rules.value_or(QString()).toStdString()) + " neznám; platí " +
                  contest::RuleNamesInWords() + ".");
  }
  const contest::CrossOptions options{*rules, request.toleranceMinutes};
  // Declared before `read`, so that it is destroyed after the logs: OpenLog is given this resource
  // for them.
  HugePageMemory memory;
  ReadLogs read;
  // Read before the others, so that it gets index 0, on which StationOfLog and the leftOut test
  // below rely. Without this log there is no view to show, so a failure ends the run; ReadInto has
  // already told the reason.
  if (request.myLog && !ReadInto({FilePath(*request.myLog), request.myLog->toStdString()}, memory, read)) {
    return kExitCannotRun;
  }
  for (const Found& file : Ordered(FindLogs(request.inputs, read.problems), read.problems)) {
    std::error_code error;
    // Here the repeat is expected, so it is neither told nor counted, unlike a duplicate found by
    // Ordered.
    if (read.paths.count(fs::weakly_canonical(file.path, error)) != 0) continue;  // MY.edi among the others
    ReadInto(file, memory, read);
    // Counted after reading, so files that are no logs do not use up the limit, but the operator's
    // own log does. With the limit at 10000, that many logs pass and the next one ends the run.
    if (read.logs.size() > kMaxCrossLogs) {
      return Refuse("najednou vyhodnotím nejvýše " + CzechNumber(static_cast<std::int64_t>(kMaxCrossLogs)) +
                    " deníků; nic nebylo vyhodnoceno.");
    }
  }
  for (const contest::Log* log : read.shown.logs) {
    // One entry is pushed for each log, an empty one where --rules was given, so that `hints`
    // keeps the same indexes as `logs` and `names`.
    read.shown.hints.push_back(!request.rules ? contest::ClaimedPointsFollow(*log, options.rules, log->ownLocator)
                                              : std::nullopt);
  }
  const contest::Evaluation evaluation = contest::Evaluate(read.shown.logs, options);
  // `problems` covers what went wrong before the evaluation (unreadable files, duplicates, folders
  // not fully walked), `leftOut` what the evaluation itself set aside.
  const bool anyLeftOut = read.problems > 0 || !evaluation.leftOut.empty();
  if (request.myLog) {
    const contest::ContestGroup* group = nullptr;
    const contest::StationResult* mine = StationOfLog(evaluation, 0, &group);
    if (!mine) {
      for (const contest::LeftOut& leftOut : evaluation.leftOut) {
        // Only the operator's own log is told here, as the reason why there is no view.
        if (leftOut.log == 0) Tell(contest::LeftOutText(leftOut, read.shown));
      }
      return Refuse("deník " + Quoted(request.myLog->toStdString()) + " nelze vyhodnotit.");
    }
    for (const contest::LeftOut& leftOut : evaluation.leftOut) Tell(contest::LeftOutText(leftOut, read.shown));
    if (const std::error_code failure = PrintOwnView(*group, *mine, read, options, request.rules.has_value())) {
      return Refuse("zprávu se nepodařilo vypsat na standardní výstup (" + CzechReason(failure) + ").");
    }
    return anyLeftOut ? kExitFailure : kExitSuccess;
  }
  if (evaluation.groups.empty()) {
    for (const contest::LeftOut& leftOut : evaluation.leftOut) Tell(contest::LeftOutText(leftOut, read.shown));
    return Refuse("nic k vyhodnocení: žádný deník nelze vyhodnotit.");
  }
  // Asked before the report is printed, so a wrong target ends the run with no results on standard
  // output.
  if (const std::optional<std::string> problem = OutputTargetProblem(request, read)) return Refuse(*problem);
  const std::optional<std::string> failure = PrintResults(request, evaluation, read, options);
  // The letters and the page are written whatever became of the report.
  const int written = Outputs(request, evaluation, read, options);
  // Outputs has told its own problem by now, so where both failed both are told; either way the
  // status is kExitCannotRun.
  if (failure) return Refuse(*failure);
  if (written != kExitSuccess) return written;
  return anyLeftOut ? kExitFailure : kExitSuccess;
}

}  // namespace

int EvaluateContest(int argc, char** argv, const CrossRequest& request) {
#ifdef SIGPIPE
  // Writing into a pipe whose reader has gone, as with `| head`, would otherwise end the process.
  // Ignored, it becomes an ordinary write error, which is told, and the page and letters are still
  // written.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  QCoreApplication core(argc, argv);
  try {
    return Evaluate(request);
  } catch (const std::bad_alloc&) {
    return Refuse("na vyhodnocení nestačí paměť; nic nebylo zapsáno.");
  }
}

}  // namespace zemlan
