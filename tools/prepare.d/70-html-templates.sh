# Page templates of the information boxes (html/<language folder>/), sourced by
# prepare-data.sh ($data, install_new). Every file of resources/html/en/ is
# installed in each of the ten language folders, where it stands until a
# translated page exists; a file of resources/html/<folder>/ takes the place of
# the English one in its own folder. The user's files are never overwritten.
html_templates="$root/resources/html"
# install_new command: copies the template $1 to $OUT.
html_copy() { cp "$1" "$OUT"; }
if [ -d "$html_templates/en" ]; then
  for html_folder in en fr es de ru bg fa ar ja zh; do
    while IFS= read -r -d '' html_file; do
      html_name="${html_file#"$html_templates/en/"}"
      html_source="$html_file"
      if [ -f "$html_templates/$html_folder/$html_name" ]; then
        html_source="$html_templates/$html_folder/$html_name"
      fi
      install_new "$data/html/$html_folder/$html_name" html_copy "$html_source" || true
    done < <(find "$html_templates/en" -type f ! -name '.*' -print0)
  done
fi
unset html_templates html_folder html_file html_name html_source
unset -f html_copy
