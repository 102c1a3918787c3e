#!/bin/sh
# Compiles the Java side of the bridge test and runs it three times against the native library:
# with complete Java classes, with classes that lack methods, and with no classes at all.
# Usage: run_bridge_test.sh JAVAC JAVA LIBRARY SOURCE_DIR OUT_DIR
set -eu
javac=$1 java=$2 lib=$3 src=$4 out=$5
rm -rf "$out" && mkdir -p "$out/full" "$out/partial" "$out/missing/com"
"$javac" -d "$out/full" "$src"/com/*.java
"$javac" -d "$out/partial" "$src"/partial/com/*.java
cp "$out"/full/com/BridgeTest.class "$out/missing/com/"
"$java" -Xcheck:jni -cp "$out/full" com.BridgeTest "$lib" full
"$java" -Xcheck:jni -cp "$out/partial:$out/full" com.BridgeTest "$lib" partial
"$java" -Xcheck:jni -cp "$out/missing" com.BridgeTest "$lib" missing
