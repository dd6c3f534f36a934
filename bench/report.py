#!/usr/bin/env python3
"""The bench's table from its samples: bench/report.py SAMPLES WORK.

SAMPLES holds the lines bench/run.sh wrote, "CASE NAME SAMPLE..." (a name seen
again adds its samples) and "meta CASE KEY TEXT". Every figure of the results
is computed here, from samples measured side by side in one run: medians, the
ratios of samples taken in the same round, and each target's verdict. Writes
WORK/results.md and, with matplotlib at hand, WORK/results.svg; prints the
targets, one short line each.
"""

import collections
import os
import statistics
import sys


def read_samples(path):
    samples = collections.defaultdict(lambda: collections.defaultdict(list))
    meta = collections.defaultdict(dict)
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            parts = line.split()
            if len(parts) < 3:
                continue
            if parts[0] == "meta":
                meta[parts[1]][parts[2]] = " ".join(parts[3:])
            else:
                samples[parts[0]][parts[1]].extend(float(v) for v in parts[2:])
    return samples, meta


def median(values):
    return statistics.median(values) if values else float("nan")


def paired(a, b):
    """The median of the ratios of samples taken in the same round."""
    return median([x / y for x, y in zip(a, b) if y > 0])


def net(case):
    """The checker's report of each round, its start (--help) taken off."""
    return [r - s for r, s in zip(case["report-ms"], case["start-ms"])]


class Target:
    def __init__(self, text, value, limit, unit=""):
        self.text, self.value, self.limit, self.unit = text, value, limit, unit

    @property
    def met(self):
        return self.value <= self.limit

    def shown(self):
        return f"{self.value:.2f}" if not self.unit else f"{self.value:.1f} {self.unit}"

    def room(self):
        return abs(self.limit - self.value)

    def row(self):
        how = "room" if self.met else "off by"
        verdict = "met" if self.met else "missed"
        return f"| {self.text} | {self.shown()} | {verdict} ({how} {self.room():.2f}) |"

    def line(self):
        value = self.shown() if self.unit else f"{self.value:.2f}x"
        amount = f"{self.room():.2f}{' ' + self.unit if self.unit else ''}"
        left = "to spare" if self.met else "over"
        return f"  {'met' if self.met else 'missed':<6} {value:<11} ({amount} {left}): {self.text}"


def query_sizes(samples):
    return sorted(int(case[len("query-"):]) for case in samples if case.startswith("query-"))


def kinds_of(case):
    return [k for k in ("builtin", "first", "last", "unlisted") if f"{k}-ns" in case]


def build(samples, meta):
    targets = []
    run = meta["run"]

    # The siren query, each kind of model against the least the query must do.
    query_rows = []
    for n in query_sizes(samples):
        case = samples[f"query-{n}"]
        game_own = median(case["game-builtin-ns"])
        for kind in kinds_of(case):
            own = case[f"{kind}-ns"]
            limit = case[f"{kind}-limit-ns"]
            vs_limit = paired(own, limit)
            targets.append(Target(f"siren query, {kind} model, {n}-identifier list: at most "
                                  "1.1 times its physical limit", vs_limit, 1.1))
            query_rows.append(f"| {n} | {kind} | {median(own):.3f} | {median(limit):.3f} | "
                              f"{vs_limit:.2f} | {paired(own, case[f'{kind}-bare-ns']):.2f} | "
                              f"{median(own) / game_own:.2f} |")
        query_rows.append(f"| {n} | game's own query, before the load | {game_own:.3f} | | | "
                          f"{game_own / median(case['bare-ns']):.2f} | 1.00 |")

    module_bytes = samples["module"]["bytes"][0]
    targets.append(Target("module file: at most 256 KB", module_bytes / 1024, 256, "KB"))

    loads = sorted(int(c[len("load-"):]) for c in samples if c.startswith("load-"))
    load_rows, loader_rows, load_ms = [], [], {}
    for lines in loads:
        case, loader = samples[f"load-{lines}"], samples[f"loader-{lines}"]
        ratio = paired(case["load-ms"], case["empty-load-ms"])
        load_ms[lines] = median(case["load-ms"])
        peak = median(case["peak-kb"])
        load_rows.append(f"| {lines} | {load_ms[lines]:.3f} | {median(case['empty-load-ms']):.3f} | "
                         f"{ratio:.2f} | {peak:.0f} |")
        vs_limit = paired(loader["loader-ms"], loader["physical-ms"])
        loader_rows.append(f"| {lines} | {median(loader['loader-ms']):.3f} | "
                           f"{median(loader['physical-ms']):.3f} | {vs_limit:.2f} | "
                           f"{median(loader['plainloop-ms']):.3f} | "
                           f"{paired(loader['loader-ms'], loader['plainloop-ms']):.2f} |")
        if lines == 1000:
            targets.append(Target("peak private memory of a 1,000-line load: at most 400 KB",
                                  peak, 400, "KB"))
            targets.append(Target("list loader, 1,000 lines: at most 1.5 times the physical "
                                  "limit of the same work", vs_limit, 1.5))
            targets.append(Target("whole load, 1,000 lines: at most 2 times the empty module",
                                  ratio, 2))

    dropins = samples["dropins"]
    entries = int(dropins["entries"][0])
    mods = meta["dropins"]["mods"]
    trees = {c: samples[c] for c in samples if c.startswith("tree-")}

    def tree_ratio(case):
        return paired(net(case), case["walk-ms"])

    mods_tree = trees["tree-mods"]
    targets.append(Target(f"install report under Wine, {mods} mod folders and {entries} entries: "
                          "at most 1.5 times one plain walk of the tree, the checker's start "
                          "taken off", tree_ratio(mods_tree), 1.5))
    targets.append(Target(f"install report under Wine, a chain of {run['chain']} nested folders "
                          "under modloader: within 2 s (2000 ms)", median(net(trees["tree-chain"])),
                          2000, "ms"))
    targets.append(Target(f"install report under Wine, {run['empty']} empty folders in one mod: "
                          "at most 1.5 times one plain walk", tree_ratio(trees["tree-empty"]), 1.5))
    targets.append(Target(f"install report under Wine, gta.dat naming {run['ide-lines']} IDE "
                          f"files beside {run['top-files']} files: within 1 s (1000 ms)",
                          median(net(trees["tree-ide"])), 1000, "ms"))
    search_ratio = paired(dropins["search-ms"], dropins["walk-ms"])
    ini_ratio = paired(dropins["search-ini-ms"], dropins["search-ms"])
    targets.append(Target(f"drop-in search, {mods} mod folders and {entries} entries under "
                          "modloader: at most 1.3 times one plain walk of the tree", search_ratio,
                          1.3))
    targets.append(Target("drop-in search of that tree with a modloader.ini of 50 IgnoreMods "
                          "patterns and 5 profiles: at most 1.1 times the search without it",
                          ini_ratio, 1.1))
    comments = samples["memory-comments"]
    peak10 = median(samples["load-10"]["peak-kb"])
    above = median(comments["peak-kb"]) - peak10
    targets.append(Target(f"peak private memory with a {meta['memory-comments']['megabytes']} MB "
                          "file of comments: at most 1 MB (1024 KB) above a 10-line load's",
                          above, 1024, "KB"))
    lists = samples["lists"]
    count = meta["lists"]["count"]
    lists_ratio = paired(lists["loader-ms"], lists["physical-ms"])
    targets.append(Target(f"list loader with {count} lists in one mod: at most 1.5 times its "
                          "physical limit (one walk, each list opened and read)", lists_ratio, 1.5))
    lists_report = samples["lists-report"]
    list_report_ratio = paired(net(lists_report), lists_report["loader-ms"])
    targets.append(Target(f"install report under Wine of those {count} lists: at most 1.5 times "
                          "the module's list loader, the checker's start taken off",
                          list_report_ratio, 1.5))
    ini_rows = []
    hostile_rows = []
    for case_name in sorted((c for c in samples if c.startswith("ini-")),
                            key=lambda c: int(c[len("ini-"):])):
        case, about = samples[case_name], meta[case_name]
        with_ini = median(case["search-ini-ms"])
        added = [i - e for i, e in zip(case["search-ini-ms"], case["search-ms"])]
        # What the settings add, timed apart from the walk in each round (the walk of
        # thousands of mods moves by more than they cost).
        if "settings-ms" in case:
            added = [i - e for i, e in zip(case["settings-ini-ms"], case["settings-ms"])]
        if "ratio" in about:
            targets.append(Target(f"drop-in search with a modloader.ini of {about['name']}: it "
                                  f"adds at most {about['ratio']} times one read of the file "
                                  "split into lines", paired(added, case["readlines-ms"]),
                                  float(about["ratio"])))
        elif "mods" in about:
            targets.append(Target(f"drop-in search with a modloader.ini of {about['name']}: it "
                                  f"adds at most {about['target']} ms to the search with an "
                                  "empty one", median(added), float(about["target"]), "ms"))
        else:
            targets.append(Target(f"drop-in search with a modloader.ini of {about['name']}: "
                                  f"within {about['target']} ms", with_ini,
                                  float(about["target"]), "ms"))
        if about.get("hostile") == "yes":
            module_added = max(median(added), 1.0)
            # The Windows checker's reading of the settings, timed in its process;
            # the Linux checker's whole report, which moves little.
            windows_added = median([i - e for i, e in zip(case["checker-settings-ini-ms"],
                                                          case["checker-settings-ms"])])
            # What the checkers add may be what the module adds, half as much again,
            # and a tenth of a second.
            targets.append(Target(f"the Windows checker's reading of a modloader.ini of "
                                  f"{about['name']}: it adds at most 1.5 times what the drop-in "
                                  "search adds, and 100 ms", windows_added,
                                  1.5 * module_added + 100, "ms"))
            linux_added = median([i - e for i, e in zip(case["linux-ini-ms"],
                                                        case["linux-empty-ms"])])
            targets.append(Target(f"the Linux checker's report with a modloader.ini of "
                                  f"{about['name']}: it adds at most 1.5 times what the drop-in "
                                  "search adds, and 100 ms", linux_added,
                                  1.5 * module_added + 100, "ms"))
            memory = [("the module's drop-in search, peak resident memory",
                       median(case["memory-ini-kb"]) - median(case["memory-empty-kb"]))]
            for build, label in (("windows", "the Windows checker"), ("linux", "the Linux checker")):
                memory.append((f"{label}'s report, peak resident memory",
                               case[f"{build}-ini-kb"][0] - case[f"{build}-empty-kb"][0]))
            for what, above in memory:
                targets.append(Target(f"{what} with a modloader.ini of {about['name']}: at most "
                                      "16 MB (16384 KB) above an empty modloader.ini's", above,
                                      16384, "KB"))
            hostile_rows.append(
                f"| {about['name']} | {median(added):.1f} | {windows_added:.1f} | "
                f"{median([i - e for i, e in zip(case['windows-ini-ms'], case['windows-empty-ms'])]):.1f} | "
                f"{median([i - e for i, e in zip(case['linux-ini-ms'], case['linux-empty-ms'])]):.1f} | "
                f"{memory[0][1]:.0f} | {memory[1][1]:.0f} | {memory[2][1]:.0f} |")
        ini_rows.append(f"| {about['name']} | {case['bytes'][0]:.0f} | {with_ini:.1f} | "
                        f"{median(case['search-ms']):.1f} | "
                        f"{paired(case['search-ini-ms'], case['search-ms']):.2f} |")

    plugins = trees["tree-plugins"]
    targets.append(Target(f"install report under Wine, {meta['tree-plugins']['name']}: at most "
                          "1.5 times one walk that opens each and reads its headers, the "
                          "checker's start taken off", tree_ratio(plugins), 1.5))
    targets.append(Target(f"the Linux checker's install report, {meta['tree-plugins']['name']}: at "
                          "most 1.5 times reading each file as far as its image goes (16 KiB)",
                          paired(plugins["linux-report-ms"], plugins["linux-heads-ms"]), 1.5))
    long_dat = samples["long-dat"]
    read = median(long_dat["loader-ms"])
    lines = meta["long-dat"]["lines"]
    targets.append(Target(f"the Windows checker on a Strobara.dat of {lines} lines: at most 2 "
                          "times the module's read of it, its start taken off",
                          median(net(long_dat)) / read, 2))
    targets.append(Target(f"the Linux checker on a Strobara.dat of {lines} lines: at most 2 "
                          "times the module's read of it", median(long_dat["linux-ms"]) / read, 2))
    for build, label in (("windows", "the Windows checker"), ("linux", "the Linux checker")):
        targets.append(Target(f"{label} on that Strobara.dat: at most 64 MB (65536 KB) of peak "
                              "resident memory above a one-line file's",
                              long_dat[f"{build}-kb"][0] - long_dat[f"{build}-one-kb"][0],
                              65536, "KB"))

    tree_rows = [f"| {meta[c]['name']} | {trees[c]['entries'][0]:.0f} | {median(net(trees[c])):.1f} | "
                 f"{median(trees[c]['walk-ms']):.1f} | {tree_ratio(trees[c]):.2f} |"
                 for c in ("tree-mods", "tree-chain", "tree-empty", "tree-ide", "tree-plugins")]

    growth = ""
    if 1000 in load_ms and 100000 in load_ms:
        per = (load_ms[100000] - load_ms[1000]) / 99
        growth = (f"From 1,000 to 100,000 lines the load grows by {per:.3f} ms per 1,000 lines, "
                  f"linearly: {per * 1000:.0f} ns a line on top of a fixed "
                  f"{load_ms[1000] - per:.2f} ms.")

    linux = samples["linux"]
    met = sum(t.met for t in targets)
    md = [
        "# Strobara benchmarks",
        "",
        f"Run {run['date']} on {run['cpu']}, {run['wine']}, {run['module-compiler']} for the "
        f"module ({run['bench-compiler']} for the bench).",
        f"Every ratio compares numbers measured in the same run: the median of the ratios of "
        f"samples taken in the same round ({run['reps']} rounds; loads: {run['load-reps']} "
        f"processes of each module, alternated). {met} of {len(targets)} targets met.",
        "",
        "## Targets",
        "",
        "| target | this run | |",
        "|---|---|---|",
        *[t.row() for t in targets],
        "",
        "![The whole load against the lines of the data file, and the siren query against its "
        "physical limit at each list size](results.svg)",
        "",
        "## Siren query, per call through the patched site at 0x6D8470",
        "",
        "In every round the bare thiscall, the physical limit and the query ran one right after "
        "the other, each on a vehicle of its own page, through one loop. The physical limit is the "
        "least the query must do (bench/QueryLimit.S): a jump placed as the site's, a load of the "
        "model field, a load of an index entry of one byte a pattern (no shift) and a test. The "
        "game's own query can only be measured before the load.",
        "",
        "| list size | model | ns per call | limit ns | vs limit | vs bare thiscall | "
        "vs game's own query |",
        "|---|---|---|---|---|---|---|",
        *query_rows,
        "",
        "## Load",
        "",
        "Whole LoadLibrary of the module with a data file of that many lines, against an empty "
        "module built the same way:",
        "",
        "| lines | Strobara.asi ms | empty module ms | ratio (median of the rounds' own) | "
        "module's peak private memory KB |",
        "|---|---|---|---|---|",
        *load_rows,
        "",
        *([growth, ""] if growth else []),
        f"Finding the drop-ins of a modloader tree of {mods} mod folders ({entries} entries): "
        f"{median(dropins['search-ms']):.1f} ms, against {median(dropins['walk-ms']):.1f} ms for one "
        "plain walk of it (FindFirstFileExW with FindExInfoBasic and FIND_FIRST_EX_LARGE_FETCH, "
        f"every folder listed once); {median(dropins['search-ini-ms']):.1f} ms with Mod Loader's "
        "modloader.ini of 50 IgnoreMods patterns and 5 profiles to read and apply.",
        "",
        "The drop-in search of 20 mods with long names under each modloader.ini below, against "
        "the same search with an empty modloader.ini, in alternate rounds:",
        "",
        "| modloader.ini | bytes | search ms | with an empty one ms | ratio |",
        "|---|---|---|---|---|",
        *ini_rows,
        "",
        "What the hostile ones add to the same game with an empty modloader.ini, in the same "
        "rounds: to the module's drop-in search and to the Windows checker's own reading of the "
        "settings (each timed in its process), to each checker's whole report (ms, medians of "
        "the rounds' differences; under Wine a whole report of thousands of folders moves by "
        "more than the settings cost), and the peak resident memory (KB) of the module's "
        "search and of each checker (Wine's own included, the same in both runs: the private "
        "bytes Wine gives leave out what its heap takes).",
        "",
        "| modloader.ini | search adds ms | Windows checker's reading adds ms | Windows report "
        "adds ms | Linux report adds ms | module KB | Windows checker KB | Linux checker KB |",
        "|---|---|---|---|---|---|---|---|",
        *hostile_rows,
        "",
        f"A Strobara.dat of {lines} lines: the module reads it in {read:.0f} ms; the Windows "
        f"checker looks at it in {median(net(long_dat)):.0f} ms (its start taken off), the "
        f"Linux one in {median(long_dat['linux-ms']):.0f} ms, at a peak of "
        f"{long_dat['windows-kb'][0] - long_dat['windows-one-kb'][0]:.0f} KB and "
        f"{long_dat['linux-kb'][0] - long_dat['linux-one-kb'][0]:.0f} KB more than with a "
        "one-line file.",
        "",
        f"With {count} lists in one mod, the whole list loader took "
        f"{median(lists['loader-ms']):.1f} ms against {median(lists['physical-ms']):.1f} ms for its "
        "physical limit (one walk of modloader, each list opened and read); the checker's report "
        f"of that game, its start taken off, {median(net(lists_report)):.1f} ms.",
        "",
        f"The checker's report of the install of {mods} mods, the Linux build: "
        f"{median(linux['report-ms']):.1f} ms, against {median(linux['find-ms']):.1f} ms for find "
        "over the tree. It lists each folder once, for copies of Strobara, for drop-ins and for "
        "IDE files alike.",
        "",
        "The checker's report under Wine, the checker's start (its --help) taken off, against one "
        "plain walk of the whole game folder in a process of its own, run one after the other in "
        "each round; the ratio is the median of the rounds' own "
        f"({run['install-rounds']} rounds for the first tree, {run['rounds']} for the others). "
        "The plain walk enters the folders the report may enter, those whose path leaves room "
        "to look inside, as the module and the checker enter them: under Wine a listing goes "
        "deeper, at a cost that grows with the depth, which the chain of nested folders shows.",
        "",
        "| tree | entries walked | report ms | plain walk ms | ratio |",
        "|---|---|---|---|---|",
        *tree_rows,
        "",
        f"With a data file of {comments['bytes'][0]:.0f} bytes of comments and one number, the "
        f"module's load peaks at {median(comments['peak-kb']):.0f} KB of private memory, against "
        f"{peak10:.0f} KB with a 10-line file: the reader takes the file in pieces of 64 KiB.",
        "",
        "The list loader alone (open, read and judge the data file, look for drop-ins, write and "
        "close the log) against the physical limit of the same work (one read of the data file, "
        "one listing of the folder for *.strobara and one look for modloader, one write of the "
        "same log bytes over the last run's log, ended there), and, for reference, a plain loop "
        "that reads the file line by line with a 512-byte buffer:",
        "",
        "| lines | loader ms | physical limit ms | vs limit | plain loop ms | vs plain loop |",
        "|---|---|---|---|---|---|",
        *loader_rows,
        "",
        f"Module file: {module_bytes:.0f} bytes. Where the time and the bytes go: "
        "[notes.md](notes.md).",
    ]
    return targets, "\n".join(md) + "\n"


def plot(samples, path):
    """Load time against lines, and the query against its limit at each list size."""
    try:
        import matplotlib

        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        return "no picture: matplotlib is missing (tools/setup.sh --bench installs it)"
    matplotlib.rcParams["svg.hashsalt"] = "strobara"  # the same run, the same file
    figure, (load_axes, query_axes) = plt.subplots(1, 2, figsize=(10, 4))
    loads = sorted(int(c[len("load-"):]) for c in samples if c.startswith("load-"))
    for name, label in (("load-ms", "Strobara.asi"), ("empty-load-ms", "empty module")):
        load_axes.plot(loads, [median(samples[f"load-{n}"][name]) for n in loads], "o-",
                       label=label)
    load_axes.set_xscale("log")
    load_axes.set_xlabel("lines of Strobara.dat")
    load_axes.set_ylim(bottom=0)
    load_axes.set_ylabel("LoadLibrary, ms (median)")
    load_axes.set_title("The whole load")
    load_axes.legend()
    # Each call against the limit run beside it: the ratios, as the targets take them.
    sizes = query_sizes(samples)
    for kind in ("builtin", "first", "last", "unlisted"):
        points = [(n, paired(samples[f"query-{n}"][f"{kind}-ns"],
                             samples[f"query-{n}"][f"{kind}-limit-ns"]))
                  for n in sizes if f"{kind}-ns" in samples[f"query-{n}"]]
        query_axes.plot([p[0] for p in points], [p[1] for p in points], "o-",
                        label=f"{kind} model")
    query_axes.plot(sizes, [paired(samples[f"query-{n}"]["builtin-bare-ns"],
                                   samples[f"query-{n}"]["builtin-limit-ns"]) for n in sizes],
                    "k:", label="bare thiscall")
    query_axes.axhline(1.0, color="k", linestyle="--", label="physical limit")
    query_axes.axhline(1.1, color="r", linewidth=0.8, label="target")
    query_axes.set_xscale("log")
    query_axes.set_ylim(0, 1.5)
    query_axes.set_xlabel("identifiers in the list")
    query_axes.set_ylabel("time per call / its physical limit")
    query_axes.set_title("The siren query")
    query_axes.legend(loc="lower right")
    figure.tight_layout()
    figure.savefig(path, metadata={"Date": None})
    plt.close(figure)
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: bench/report.py SAMPLES WORK")
    samples, meta = read_samples(sys.argv[1])
    targets, markdown = build(samples, meta)
    results = os.path.join(sys.argv[2], "results.md")
    with open(results, "w", encoding="utf-8") as out:
        out.write(markdown)
    missing = plot(samples, os.path.join(sys.argv[2], "results.svg"))
    print(f"Targets ({sum(t.met for t in targets)} of {len(targets)} met):")
    for target in targets:
        print(target.line())
    print()
    if missing:
        print(missing)
    print(f"Written to {results}")


if __name__ == "__main__":
    main()
