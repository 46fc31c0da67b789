#!/usr/bin/env bash
# Hostile and odd books and fields through the real main window with the real tools: each row
# names its input and what must follow, a package whose books the reader app's own book code lists
# (read back on the JVM from the package's classes.dex) or a refusal with its message and no package.
# Usage: check-hostile-books.sh BOOKSERVICE SAMPLE_BUILD APP_DIR WORK_DIR   (JAVA and JAVAC name the JDK tools)
set -euo pipefail
source "$(dirname "$0")/apk-check-arguments.sh"
export XDG_CACHE_HOME=$work/cache

rm -rf "$work"
mkdir -p "$work/app/project" "$work/app/antools"
for part in lang fvmtool.jar; do ln -s "$app/$part" "$work/app/$part"; done
# A private antools folder, so that one row can swap in a failing zipalign.
for part in "$T"/*; do ln -s "$part" "$work/app/antools/$(basename "$part")"; done
"$samples/make-sample.sh" "$work/sample" > /dev/null
"$samples/prepare-app-dir.sh" "$service" "$work/app" "$work/sample" > /dev/null
python3 "$here/make-hostile-books.py" "$work/books"
base=$work/app/project/quirelsample.fvp
grep -v -i -E '^(book[0-9]+|bookname[0-9]+|author[0-9]+|pubdate[0-9]+|bookcover|appname)=' "$base" > "$work/base.fvp"
apk=$work/app/book/quirelsample.apk
package=com/marrowfen/mobile/quirel/quirelsample

# build ROW FIELD=VALUE...: writes the project with these fields and builds it; sets status and said.
build() {
  local row=$1
  shift
  { cat "$work/base.fvp"; for field in "$@"; do printf '%s\r\n' "$field"; done; } > "$base"
  echo "row: $row"
  set +e
  said=$("$sample_build" "$work/app" "$base" 2>&1)
  status=$?
  set -e
}

refused() {  # refused ROW PATTERN FIELD=VALUE...
  local row=$1 pattern=$2
  shift 2
  build "$row" "$@"
  [ $status -ne 0 ] || fail "$row: built, but must be refused"
  grep -qF -- "$pattern" <<< "$said" || fail "$row: the message does not say \"$pattern\": $said"
  [ ! -e "$apk" ] || fail "$row: a package is claimed"
}

shelf=
reader_lists() {  # reader_lists ROW TEXT...: what the reader app lists of the built package holds each TEXT
  local row=$1
  shift
  if [ -z "$shelf" ]; then
    unzip -o -q "$apk" classes.dex -d "$work"
    PATH=/usr/bin:$PATH enjarify "$work/classes.dex" -o "$work/classes.jar" > /dev/null
    "$javac" --release 8 -encoding UTF-8 -nowarn -classpath "$work/classes.jar:$T/lib/android.jar" -d "$work/check" "$here/ShelfCheck.java"
    shelf=1
  fi
  local listed
  listed=$("$JAVA" -classpath "$work/classes.jar:$work/check" com.marrowfen.mobile.quirel.quirelsample.ShelfCheck "$apk")
  for text in "$@"; do
    grep -qF -- "$text" <<< "$listed" || fail "$row: the reader does not list \"$text\": $listed"
  done
}

built() {  # built ROW FIELD=VALUE...
  local row=$1
  shift
  build "$row" "$@"
  [ $status -eq 0 ] && [ -f "$apk" ] || fail "$row: not built: $said"
}

B=$work/books
built "chapters in an _underscore folder" "book1=$B/underscore.epub" "bookname1=雪"
"$T/aapt" list "$apk" | grep -qF "$package/book1/OEBPS/%5f6368617074657273/c1.xhtml" || fail "the escaped chapter is not packed"
reader_lists "_underscore chapters" "第一章 雪" "第二章 晴"

built "mimetype last, Chinese names" "book1=$B/mimetype-last.epub" "bookname1=潮"
reader_lists "mimetype last" "第一章 潮"

built "a class file inside a book" "book1=$B/payload.zip" "bookname1=正文"
"$T/aapt" list "$apk" | grep -qxF "$package/book1/%5061796c6f61642e636c617373" || fail "the book's class file is not a book file"
unzip -o -q "$apk" classes.dex -d "$work/payload"
dexdump "$work/payload/classes.dex" | grep -q "LPayload;" && fail "the book's class file became code"
reader_lists "class file in a book" "第一章 正文"

built "an app name with %" "book1=$B/good.zip" "appname=100% 满意"
"$T/aapt" dump badging "$apk" | grep -qF "application-label:'100% 满意'" || fail "the app name did not reach the label"

refused "an empty ZIP between two good books" "empty.zip" "book1=$B/good.zip" "book2=$B/empty.zip" "book3=$B/also-good.zip"
refused "overlapping entries" "overlap-bomb.zip" "book1=$B/overlap-bomb.zip"
refused "a text file as the cover" "$B/not-a-picture.png" "book1=$B/good.zip" "bookcover=$B/not-a-picture.png"

printf '#!/bin/sh\necho "zipalign: cannot write" >&2\nexit 1\n' > "$work/zipalign"
chmod +x "$work/zipalign"
ln -sfn "$work/zipalign" "$work/app/antools/zipalign"
refused "a failing zipalign" "zipalign" "book1=$B/good.zip"

leftovers=$(find "$XDG_CACHE_HOME" -mindepth 2 -maxdepth 2 -name 'mffvmtool*' 2>/dev/null)
[ -z "$leftovers" ] || fail "builds left staging behind: $leftovers"
echo "PASS"
