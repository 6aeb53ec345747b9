#!/usr/bin/env bash
# Makes the folder a Windows user copies anywhere and starts vudodu.exe from:
# the window and the command-line program, the Qt DLLs with the Windows
# platform plugin, the Windows style and the picture formats, Qt's German
# texts, and the mingw-w64 runtime DLLs that Qt needs (the programs themselves
# carry their runtime). Checks that every DLL a file of the folder imports is
# in the folder or one of Windows' own.
#   scripts/windows-folder.sh BUILD_FOLDER QT_FOLDER OUT_FOLDER
set -euo pipefail
usage="usage: windows-folder.sh BUILD_FOLDER QT_FOLDER OUT_FOLDER"
build=${1:?$usage}
qt=${2:?$usage}
out=${3:?$usage}

rm -rf "$out"
mkdir -p "$out/platforms" "$out/styles" "$out/imageformats" "$out/translations"
cp "$build/src/gui/vudodu.exe" "$build/src/cli/vudodu-cli.exe" "$out/"
for module in Core Gui Widgets Network; do cp "$qt/bin/Qt6$module.dll" "$out/"; done
cp "$qt/plugins/platforms/qwindows.dll" "$out/platforms/"
cp "$qt/plugins/styles/"*.dll "$out/styles/"
# Preview images can be loaded from any picture Qt reads.
cp "$qt/plugins/imageformats/"*.dll "$out/imageformats/"
# Qt looks for its texts in translations/ beside the program when its DLLs
# lie there.
cp /usr/share/qt6/translations/qtbase_de.qm "$out/translations/"
for runtime in libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll; do
  cp "$(x86_64-w64-mingw32-g++-posix -print-file-name="$runtime")" "$out/"
done

# Windows' own DLLs: what Wine has built in, and the API sets the loader maps.
system_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
missing=0
while IFS= read -r -d '' file; do
  while read -r dll; do
    lower=${dll,,}
    [[ $lower == api-ms-win-* || $lower == ext-ms-* ]] && continue
    [ -n "$(find "$out" -maxdepth 1 -iname "$dll" -print -quit)" ] && continue
    [ -n "$(find "$system_dlls" -maxdepth 1 -iname "$dll" -print -quit)" ] && continue
    echo "windows-folder: ${file#"$out"/} needs $dll, which is not in the folder" >&2
    missing=1
  done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
done < <(find "$out" -iname '*.exe' -print0 -o -iname '*.dll' -print0)
[ "$missing" -eq 0 ]
echo "Windows start folder: $out ($(du -sh "$out" | cut -f1))"
