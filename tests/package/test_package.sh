#!/usr/bin/env bash
# Builds the Debian package from the built tree, checks its declared dependencies, unpacks it into
# a scratch root and runs tarvik-cli and tarvik-monitor from there.
# Usage: test_package.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack=$1
build=$2
version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

"$cpack" --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "no single .deb: ${debs[*]}"
deb=${debs[0]}

depends=$(dpkg-deb --field "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6serialport6 \
    libqt6printsupport6 qt6-qpa-plugins fonts-wqy-microhei libqt6httpserver6 libmosquitto1 \
    libtomlplusplus3; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
[[ $(dpkg-deb --field "$deb" Version) == "$version" ]] || fail "package version"

contents=$(dpkg-deb --contents "$deb")
for file in usr/bin/tarvik usr/bin/tarvik-cli usr/bin/tarvik-sim usr/bin/tarvik-monitor \
    usr/share/applications/com.quellon.tarvik.desktop usr/share/man/man1/tarvik-cli.1 \
    usr/share/man/man1/tarvik-monitor.1 usr/share/bash-completion/completions/tarvik-cli \
    usr/lib/systemd/system/tarvik-monitor.service usr/lib/sysusers.d/tarvik.conf \
    usr/share/doc/tarvik/examples/monitor.toml; do
    grep -q " \./$file\$" <<<"$contents" || fail "$file is not in the package"
done

# Installing makes tarvik-monitor's user, in the group that owns the serial ports.
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -qx './postinst' || fail "no postinst"
dpkg-deb -e "$deb" "$scratch/control"
grep -q 'systemd-sysusers tarvik.conf' "$scratch/control/postinst" || fail "postinst makes no user"
grep -qx 'm tarvik dialout' <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/lib/sysusers.d/tarvik.conf) ||
    fail "the tarvik user is not in dialout"

dpkg -x "$deb" "$scratch/root"
[[ $("$scratch/root/usr/bin/tarvik-monitor" --version) == "tarvik-monitor $version" ]] ||
    fail "tarvik-monitor --version from the unpacked package"
[[ $("$scratch/root/usr/bin/tarvik-cli" --version) == "tarvik-cli $version" ]] ||
    fail "tarvik-cli --version from the unpacked package"
echo "$(basename "$deb"): $depends"
