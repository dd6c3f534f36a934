#pragma once

// A row of the checker's table: an install, the checker's arguments, and what the
// report must say (its exit code, lines it must and must not hold, or the whole
// report). Placeholders in what it must say: {/} the build's separator of folders,
// {G} the row's game folder as the build writes it.

#include "Install.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Expect {
    int exit = 0;
    // Parts of lines that must appear; in this order when `inOrder`.
    std::vector<std::string> must;
    bool inOrder = false;
    // A part no line may hold.
    std::string mustNot;
    // A part exactly one line must hold.
    std::string once;
    // The whole report, when set.
    std::optional<std::string> whole;
    // Files of the install that the run must leave as they were.
    std::vector<std::string> kept;
};

struct Row {
    std::string name;
    install::Install install;
    std::vector<std::string> arguments;
    Expect expect;
    // The one locale variable both builds run with, when not LC_ALL=C.UTF-8.
    std::string locale;
    // A row of names Windows can't hold: the Linux build's alone.
    bool linuxOnly = false;
    // The folder under the row's own that the checker runs in.
    std::string runIn;
    // Variables of the checker's environment ("NAME=value", "NAME=" unset; {G} the
    // row's folder), beyond the overrides every row has.
    std::vector<std::string> environment;
    // The test's name, where the row's is not one GoogleTest takes.
    std::string testName;

    Row(std::string n, install::Install i, std::vector<std::string> args, int exit,
        std::string line = "")
        : name(std::move(n)), install(std::move(i)), arguments(std::move(args)) {
        expect.exit = exit;
        if (!line.empty())
            expect.must.push_back(std::move(line));
    }
    Row Not(std::string line) && {
        expect.mustNot = std::move(line);
        return std::move(*this);
    }
    Row And(std::string line) && {
        expect.must.push_back(std::move(line));
        return std::move(*this);
    }
    // The lines it must hold stand in the report in this order.
    Row InOrder() && {
        expect.inOrder = true;
        return std::move(*this);
    }
    Row Once(std::string line) && {
        expect.once = std::move(line);
        return std::move(*this);
    }
    // The run leaves this file of the install as it was.
    Row Keeps(std::string path) && {
        expect.kept.push_back(std::move(path));
        return std::move(*this);
    }
    Row Whole(std::string report) && {
        expect.whole = std::move(report);
        return std::move(*this);
    }
    Row WithEnvironment(std::string variable) && {
        environment.push_back(std::move(variable));
        return std::move(*this);
    }
    Row WithLocale(std::string name) && {
        locale = std::move(name);
        return std::move(*this);
    }
    Row OnLinuxOnly() && {
        linuxOnly = true;
        return std::move(*this);
    }
    Row In(std::string folder) && {
        runIn = std::move(folder);
        return std::move(*this);
    }
    Row Named(std::string test) && {
        testName = std::move(test);
        return std::move(*this);
    }
};
