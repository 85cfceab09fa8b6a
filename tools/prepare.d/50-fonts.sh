# Label fonts of the data directory, sourced by prepare-data.sh ($data): the
# sky labels use fonts/segoeuil.ttf (a light sans face), fonts/symbol.ttf (the
# Greek letters of star names) and fonts/quartz.ttf (the LCD digits of the
# status texts). They are copied from Debian's font packages under those names;
# a missing face only leaves its labels out.
install_font() {
  local name="$1"; shift
  local target="$data/fonts/$name" source
  [ -e "$target" ] && return 0
  for source in "$@"; do
    if [ -f "$source" ]; then
      cp "$source" "$target.part.$$" && mv -f "$target.part.$$" "$target"
      return 0
    fi
  done
  echo "prepare-data: no face found for fonts/$name (install fonts-open-sans, fonts-wine and fonts-dseg)." >&2
}
install_font segoeuil.ttf /usr/share/fonts/truetype/open-sans/OpenSans-Light.ttf \
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
install_font symbol.ttf /usr/share/wine/fonts/symbol.ttf
install_font quartz.ttf /usr/share/fonts/truetype/dseg/DSEG14Classic-Regular.ttf
unset -f install_font
