# Page templates of the information pages (html/<language>/*.html), sourced
# by prepare-data.sh ($root, $data, install_new). Every template of
# tools/page-templates/ is installed into each of the ten language folders,
# from tools/page-templates/<language>/ when the language has its own (French),
# else the English one; learning.html only into the six folders the learning
# page reads. A template the user already has is never overwritten.
page_templates="$root/tools/page-templates"
# install_new command: copies the template $1 to $OUT.
page_template_copy() { cp "$1" "$OUT"; }
if [ -d "$page_templates" ]; then
  for page_template in "$page_templates"/*.html; do
    [ -e "$page_template" ] || continue
    page_name="${page_template##*/}"
    if [ "$page_name" = "learning.html" ]; then
      page_languages="en fr es de ru bg"
    else
      page_languages="en fr es de ru bg fa ar ja zh"
    fi
    for page_language in $page_languages; do
      page_source="$page_templates/$page_language/$page_name"
      [ -e "$page_source" ] || page_source="$page_template"
      install_new "$data/html/$page_language/$page_name" page_template_copy "$page_source" || true
    done
  done
fi
unset page_templates page_template page_name page_languages page_language page_source
unset -f page_template_copy
