# Interface translations (orvalon3_<language>.qm), sourced by prepare-data.sh
# ($data, $build): the files the build made from translations/*.ts are the
# program's own, not the user's, so a changed one replaces the installed copy.
for translation_file in "$build"/translations/orvalon3_*.qm; do
  [ -e "$translation_file" ] || continue
  translation_target="$data/${translation_file##*/}"
  if ! cmp -s "$translation_file" "$translation_target"; then
    cp "$translation_file" "$translation_target.part.$$" && mv -f "$translation_target.part.$$" "$translation_target" ||
      echo "prepare-data: could not install $translation_target" >&2
  fi
done
unset translation_file translation_target
