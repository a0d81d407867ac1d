#!/usr/bin/env bash
# Builds zlib and libxlsxwriter for the browser (WebAssembly, with Debian's
# emcc) into static libraries, for the page's workbook module.
#
#   bash scripts/build_xlsx_wasm.sh PREFIX
#
# PREFIX receives include/ (xlsxwriter.h and its folder, zlib.h) and lib/
# (libz.a, libxlsxwriter.a). The sources are Debian's own source packages of
# the versions the desktop build links (libxlsxwriter 1.1.4, zlib 1.2.13),
# downloaded with apt-get through a private list of Debian's source archive
# kept under PREFIX/apt: the machine's own apt settings are left as they are,
# and apt checks each file against the archive's signed index. A second run
# with the libraries in place does nothing.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if [ $# -ne 1 ]; then
  echo "usage: $0 PREFIX" >&2
  exit 2
fi
PREFIX="$(mkdir -p "$1" && cd "$1" && pwd)"

LXW_VERSION=1.1.4
ZLIB_VERSION=1.2.13

stamp="$PREFIX/built-$LXW_VERSION-$ZLIB_VERSION"
if [ -f "$stamp" ] && [ -f "$PREFIX/lib/libxlsxwriter.a" ] && [ -f "$PREFIX/lib/libz.a" ]; then
  exit 0
fi

export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# The source archive, for this script alone.
apt_dir="$PREFIX/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources"
cat >"$apt_dir/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
EOF
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Debug::NoLocking=1")

lxw_tar="$apt_dir/sources/libxlsxwriter_$LXW_VERSION.orig.tar.gz"
zlib_tar="$apt_dir/sources/zlib_$ZLIB_VERSION.dfsg.orig.tar.bz2"
if [ ! -f "$lxw_tar" ] || [ ! -f "$zlib_tar" ]; then
  echo "Downloading the source packages of libxlsxwriter $LXW_VERSION and zlib $ZLIB_VERSION"
  apt-get "${apt_options[@]}" update -qq
  (cd "$apt_dir/sources" &&
    apt-get "${apt_options[@]}" source --download-only -qq \
      "libxlsxwriter=$LXW_VERSION-2" "zlib=1:$ZLIB_VERSION.dfsg-1" 2>&1 |
    grep -v 'unsandboxed as root' || true)
fi
for tarball in "$lxw_tar" "$zlib_tar"; do
  if [ ! -f "$tarball" ]; then
    echo "The source package $(basename "$tarball") could not be downloaded" >&2
    exit 1
  fi
done

work="$PREFIX/work"
rm -rf "$work"
mkdir -p "$work" "$PREFIX/lib" "$PREFIX/include"
tar -xzf "$lxw_tar" -C "$work"
tar -xjf "$zlib_tar" -C "$work"
lxw_src="$work/libxlsxwriter-RELEASE_$LXW_VERSION"
zlib_src="$work/zlib-$ZLIB_VERSION.dfsg"

# compile_all OUT_DIR FLAGS... -- FILES...: compiles the C files, at most
# BUILD_JOBS at a time.
compile_all() {
  local out="$1"
  shift
  local flags=()
  while [ "$1" != -- ]; do
    flags+=("$1")
    shift
  done
  shift
  mkdir -p "$out"
  printf '%s\n' "$@" | xargs -P "$BUILD_JOBS" -I{} sh -c \
    'emcc "$@" -c "$0" -o "'"$out"'/$(basename "$0" .c).o"' {} "${flags[@]}"
}

common_flags=(-Oz -w)

echo "Building zlib $ZLIB_VERSION for the browser"
zlib_files=()
for name in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
  inflate inftrees trees uncompr zutil; do
  zlib_files+=("$zlib_src/$name.c")
done
compile_all "$work/zlib-obj" "${common_flags[@]}" -DHAVE_UNISTD_H -- "${zlib_files[@]}"
rm -f "$PREFIX/lib/libz.a"
emar rcs "$PREFIX/lib/libz.a" "$work"/zlib-obj/*.o
cp "$zlib_src/zlib.h" "$zlib_src/zconf.h" "$PREFIX/include/"

echo "Building libxlsxwriter $LXW_VERSION for the browser"
# The bundled minizip (zip.c and its file layer), with no encryption and
# 32-bit file offsets; the C library's own tmpfile(), which the in-memory file
# system gives.
lxw_files=("$lxw_src"/src/*.c "$lxw_src/third_party/minizip/ioapi.c"
  "$lxw_src/third_party/minizip/zip.c" "$lxw_src/third_party/md5/md5.c")
compile_all "$work/lxw-obj" "${common_flags[@]}" -I"$lxw_src/include" -I"$PREFIX/include" \
  -DNOCRYPT -DNOUNCRYPT -DIOAPI_NO_64 -DUSE_FILE32API -DUSE_STANDARD_TMPFILE -- "${lxw_files[@]}"
rm -f "$PREFIX/lib/libxlsxwriter.a"
emar rcs "$PREFIX/lib/libxlsxwriter.a" "$work"/lxw-obj/*.o
rm -rf "$PREFIX/include/xlsxwriter"
cp -r "$lxw_src/include/xlsxwriter.h" "$lxw_src/include/xlsxwriter" "$PREFIX/include/"

# The licences go with the libraries.
mkdir -p "$PREFIX/licences"
cp "$lxw_src/License.txt" "$PREFIX/licences/libxlsxwriter.txt"
cp "$zlib_src/LICENSE" "$PREFIX/licences/zlib.txt"

rm -rf "$work"
touch "$stamp"
echo "zlib and libxlsxwriter built in $PREFIX"
