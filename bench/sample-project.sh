# Sourced by the benchmarks that build the sample project with other books, after
# timed-app-folder.sh: makes the sample and its program file in the application folder $app, and
# sets $appid, $project (its project file), $work/base.fvp (the project without its books) and
# $sample_books (the sample's own "bookN=" and "booknameN=" lines). Needs $top and $build.
"$top/samples/make-sample.sh" "$work/sample" >/dev/null
printf 'java_home=%s\r\n' "$jdk" > "$app/config.ini"
"$top/samples/prepare-app-dir.sh" "$build/tools/bookservice/folvane-bookservice" "$app" "$work/sample" >/dev/null
appid=$(sed -n 's/^appid=//Ip' "$work/sample/sample.fvp" | tr -d '\r')
project=$app/project/$appid.fvp
grep -v -i '^book[0-9]*=\|^bookname[0-9]*=' "$project" > "$work/base.fvp"
sample_books=$(grep -i '^book[0-9]*=\|^bookname[0-9]*=' "$project")
