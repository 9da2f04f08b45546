#pragma once

namespace app {

// `douse balance ...` (argv[0] is "balance"): reads the options, checks the data files in a
// first worker, plays each run in a worker process of its own (at most --jobs at once), each from
// a private scratch save folder, and writes runs.jsonl (in run order) and report.html to --out.
// Answers the exit code: 2 for a bad option, 1 for broken data files or a run that failed (each is
// named by run and seed on the standard error), 0 otherwise.
int RunBalance(int argc, char** argv);

}  // namespace app
