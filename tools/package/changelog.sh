#!/bin/sh
# Writes the package's changelog (Debian's format, gzipped for /usr/share/doc) for VERSION:
# one entry whose lines are the subjects of the git history, newest first, dated by the last
# commit. Without git, or outside a repository, the entry says only which version it is,
# dated by SOURCE_DATE_EPOCH when set, else now.
#   changelog.sh SOURCE_DIR VERSION MAINTAINER OUT.gz
set -eu
src=$1 version=$2 maintainer=$3 out=$4
subjects= date=
if command -v git >/dev/null 2>&1 && git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
  subjects=$(git -C "$src" log --no-merges --format=%s)
  date=$(git -C "$src" log -1 --format=%aD)
fi
if [ -z "$date" ]; then
  date=$(LC_ALL=C date -u -R ${SOURCE_DATE_EPOCH:+-d "@$SOURCE_DATE_EPOCH"})
fi
[ -n "$subjects" ] || subjects="Version $version."
{
  printf 'plimberstone (%s) unstable; urgency=medium\n\n' "$version"
  printf '%s\n' "$subjects" | while IFS= read -r subject; do
    printf '%s\n' "$subject" | fold -s -w 74 | sed -e 's/ *$//' -e '1s/^/  * /' -e '1!s/^/    /'
  done
  printf '\n -- %s  %s\n' "$maintainer" "$date"
} | gzip -9n >"$out"
