# The one place the version is written: the version resources, the registry record,
# both checkers' --version, the release zip's name and the shipped files' check take
# it from here; the changelog's newest entry is held to it by a test.
set(STROBARA_VERSION 1.3)
