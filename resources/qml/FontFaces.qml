pragma Singleton
import QtQuick
QtObject { readonly property string tahoma: "DejaVu Sans" }
