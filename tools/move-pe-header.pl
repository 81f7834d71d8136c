#!/usr/bin/perl
# Moves the PE headers of an executable 8 bytes further into the header area, so that
# file offsets 128-131 are zero: the runtime reads an appended program's offset there.
use strict;
use warnings;

my ($path) = @ARGV or die "usage: $0 file.exe\n";
open(my $fh, '+<:raw', $path) or die "$path: $!\n";
local $/;
my $image = <$fh>;

my $peOffset = unpack('V', substr($image, 0x3C, 4));
die "$path: no PE signature\n" unless substr($image, $peOffset, 4) eq "PE\0\0";
exit 0 if $peOffset >= 0x88;    # already moved

my $shift = 0x88 - $peOffset;
my ($sections, $optionalSize) = unpack('x2 v x12 v', substr($image, $peOffset + 4, 20));
my $optional = $peOffset + 24;
my $sizeOfHeaders = unpack('V', substr($image, $optional + 60, 4));
my $end = $optional + $optionalSize + 40 * $sections;
die "$path: no room to move the headers\n" if $end + $shift > $sizeOfHeaders;
die "$path: data behind the section table\n" if substr($image, $end, $shift) =~ /[^\0]/;

my $headers = substr($image, $peOffset, $end - $peOffset);
substr($image, $peOffset, $end - $peOffset + $shift) = ("\0" x $shift) . $headers;
substr($image, 0x3C, 4) = pack('V', $peOffset + $shift);

seek($fh, 0, 0);
print $fh $image;
close($fh);
