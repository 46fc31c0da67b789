/** More live values than 8-bit register fields can address, of every kind. */
public class ManyRegisters {
    static String wide(int seed) {
        int i0 = seed * 1 + 0;
        long l0 = (long) i0 << 0;
        double d0 = i0 / 2.0;
        String s0 = "s" + i0;
        int i1 = seed * 2 + 1;
        long l1 = (long) i1 << 1;
        double d1 = i1 / 3.0;
        String s1 = "s" + i1;
        int i2 = seed * 3 + 2;
        long l2 = (long) i2 << 2;
        double d2 = i2 / 4.0;
        String s2 = "s" + i2;
        int i3 = seed * 4 + 3;
        long l3 = (long) i3 << 3;
        double d3 = i3 / 5.0;
        String s3 = "s" + i3;
        int i4 = seed * 5 + 4;
        long l4 = (long) i4 << 4;
        double d4 = i4 / 6.0;
        String s4 = "s" + i4;
        int i5 = seed * 6 + 5;
        long l5 = (long) i5 << 5;
        double d5 = i5 / 7.0;
        String s5 = "s" + i5;
        int i6 = seed * 7 + 6;
        long l6 = (long) i6 << 6;
        double d6 = i6 / 8.0;
        String s6 = "s" + i6;
        int i7 = seed * 8 + 7;
        long l7 = (long) i7 << 7;
        double d7 = i7 / 9.0;
        String s7 = "s" + i7;
        int i8 = seed * 9 + 8;
        long l8 = (long) i8 << 8;
        double d8 = i8 / 10.0;
        String s8 = "s" + i8;
        int i9 = seed * 10 + 9;
        long l9 = (long) i9 << 9;
        double d9 = i9 / 11.0;
        String s9 = "s" + i9;
        int i10 = seed * 11 + 10;
        long l10 = (long) i10 << 10;
        double d10 = i10 / 12.0;
        String s10 = "s" + i10;
        int i11 = seed * 12 + 11;
        long l11 = (long) i11 << 11;
        double d11 = i11 / 13.0;
        String s11 = "s" + i11;
        int i12 = seed * 13 + 12;
        long l12 = (long) i12 << 12;
        double d12 = i12 / 14.0;
        String s12 = "s" + i12;
        int i13 = seed * 14 + 13;
        long l13 = (long) i13 << 13;
        double d13 = i13 / 15.0;
        String s13 = "s" + i13;
        int i14 = seed * 15 + 14;
        long l14 = (long) i14 << 14;
        double d14 = i14 / 16.0;
        String s14 = "s" + i14;
        int i15 = seed * 16 + 15;
        long l15 = (long) i15 << 15;
        double d15 = i15 / 17.0;
        String s15 = "s" + i15;
        int i16 = seed * 17 + 16;
        long l16 = (long) i16 << 16;
        double d16 = i16 / 18.0;
        String s16 = "s" + i16;
        int i17 = seed * 18 + 17;
        long l17 = (long) i17 << 17;
        double d17 = i17 / 19.0;
        String s17 = "s" + i17;
        int i18 = seed * 19 + 18;
        long l18 = (long) i18 << 18;
        double d18 = i18 / 20.0;
        String s18 = "s" + i18;
        int i19 = seed * 20 + 19;
        long l19 = (long) i19 << 19;
        double d19 = i19 / 21.0;
        String s19 = "s" + i19;
        int i20 = seed * 21 + 20;
        long l20 = (long) i20 << 20;
        double d20 = i20 / 22.0;
        String s20 = "s" + i20;
        int i21 = seed * 22 + 21;
        long l21 = (long) i21 << 21;
        double d21 = i21 / 23.0;
        String s21 = "s" + i21;
        int i22 = seed * 23 + 22;
        long l22 = (long) i22 << 22;
        double d22 = i22 / 24.0;
        String s22 = "s" + i22;
        int i23 = seed * 24 + 23;
        long l23 = (long) i23 << 23;
        double d23 = i23 / 25.0;
        String s23 = "s" + i23;
        int i24 = seed * 25 + 24;
        long l24 = (long) i24 << 24;
        double d24 = i24 / 26.0;
        String s24 = "s" + i24;
        int i25 = seed * 26 + 25;
        long l25 = (long) i25 << 25;
        double d25 = i25 / 27.0;
        String s25 = "s" + i25;
        int i26 = seed * 27 + 26;
        long l26 = (long) i26 << 26;
        double d26 = i26 / 28.0;
        String s26 = "s" + i26;
        int i27 = seed * 28 + 27;
        long l27 = (long) i27 << 27;
        double d27 = i27 / 29.0;
        String s27 = "s" + i27;
        int i28 = seed * 29 + 28;
        long l28 = (long) i28 << 28;
        double d28 = i28 / 30.0;
        String s28 = "s" + i28;
        int i29 = seed * 30 + 29;
        long l29 = (long) i29 << 29;
        double d29 = i29 / 31.0;
        String s29 = "s" + i29;
        int i30 = seed * 31 + 30;
        long l30 = (long) i30 << 30;
        double d30 = i30 / 32.0;
        String s30 = "s" + i30;
        int i31 = seed * 32 + 31;
        long l31 = (long) i31 << 31;
        double d31 = i31 / 33.0;
        String s31 = "s" + i31;
        int i32 = seed * 33 + 32;
        long l32 = (long) i32 << 32;
        double d32 = i32 / 34.0;
        String s32 = "s" + i32;
        int i33 = seed * 34 + 33;
        long l33 = (long) i33 << 33;
        double d33 = i33 / 35.0;
        String s33 = "s" + i33;
        int i34 = seed * 35 + 34;
        long l34 = (long) i34 << 34;
        double d34 = i34 / 36.0;
        String s34 = "s" + i34;
        int i35 = seed * 36 + 35;
        long l35 = (long) i35 << 35;
        double d35 = i35 / 37.0;
        String s35 = "s" + i35;
        int i36 = seed * 37 + 36;
        long l36 = (long) i36 << 36;
        double d36 = i36 / 38.0;
        String s36 = "s" + i36;
        int i37 = seed * 38 + 37;
        long l37 = (long) i37 << 37;
        double d37 = i37 / 39.0;
        String s37 = "s" + i37;
        int i38 = seed * 39 + 38;
        long l38 = (long) i38 << 38;
        double d38 = i38 / 40.0;
        String s38 = "s" + i38;
        int i39 = seed * 40 + 39;
        long l39 = (long) i39 << 39;
        double d39 = i39 / 41.0;
        String s39 = "s" + i39;
        int i40 = seed * 41 + 40;
        long l40 = (long) i40 << 0;
        double d40 = i40 / 42.0;
        String s40 = "s" + i40;
        int i41 = seed * 42 + 41;
        long l41 = (long) i41 << 1;
        double d41 = i41 / 43.0;
        String s41 = "s" + i41;
        int i42 = seed * 43 + 42;
        long l42 = (long) i42 << 2;
        double d42 = i42 / 44.0;
        String s42 = "s" + i42;
        int i43 = seed * 44 + 43;
        long l43 = (long) i43 << 3;
        double d43 = i43 / 45.0;
        String s43 = "s" + i43;
        int i44 = seed * 45 + 44;
        long l44 = (long) i44 << 4;
        double d44 = i44 / 46.0;
        String s44 = "s" + i44;
        int i45 = seed * 46 + 45;
        long l45 = (long) i45 << 5;
        double d45 = i45 / 47.0;
        String s45 = "s" + i45;
        int i46 = seed * 47 + 46;
        long l46 = (long) i46 << 6;
        double d46 = i46 / 48.0;
        String s46 = "s" + i46;
        int i47 = seed * 48 + 47;
        long l47 = (long) i47 << 7;
        double d47 = i47 / 49.0;
        String s47 = "s" + i47;
        int i48 = seed * 49 + 48;
        long l48 = (long) i48 << 8;
        double d48 = i48 / 50.0;
        String s48 = "s" + i48;
        int i49 = seed * 50 + 49;
        long l49 = (long) i49 << 9;
        double d49 = i49 / 51.0;
        String s49 = "s" + i49;
        int i50 = seed * 51 + 50;
        long l50 = (long) i50 << 10;
        double d50 = i50 / 52.0;
        String s50 = "s" + i50;
        int i51 = seed * 52 + 51;
        long l51 = (long) i51 << 11;
        double d51 = i51 / 53.0;
        String s51 = "s" + i51;
        int i52 = seed * 53 + 52;
        long l52 = (long) i52 << 12;
        double d52 = i52 / 54.0;
        String s52 = "s" + i52;
        int i53 = seed * 54 + 53;
        long l53 = (long) i53 << 13;
        double d53 = i53 / 55.0;
        String s53 = "s" + i53;
        int i54 = seed * 55 + 54;
        long l54 = (long) i54 << 14;
        double d54 = i54 / 56.0;
        String s54 = "s" + i54;
        int i55 = seed * 56 + 55;
        long l55 = (long) i55 << 15;
        double d55 = i55 / 57.0;
        String s55 = "s" + i55;
        int i56 = seed * 57 + 56;
        long l56 = (long) i56 << 16;
        double d56 = i56 / 58.0;
        String s56 = "s" + i56;
        int i57 = seed * 58 + 57;
        long l57 = (long) i57 << 17;
        double d57 = i57 / 59.0;
        String s57 = "s" + i57;
        int i58 = seed * 59 + 58;
        long l58 = (long) i58 << 18;
        double d58 = i58 / 60.0;
        String s58 = "s" + i58;
        int i59 = seed * 60 + 59;
        long l59 = (long) i59 << 19;
        double d59 = i59 / 61.0;
        String s59 = "s" + i59;
        int i60 = seed * 61 + 60;
        long l60 = (long) i60 << 20;
        double d60 = i60 / 62.0;
        String s60 = "s" + i60;
        int i61 = seed * 62 + 61;
        long l61 = (long) i61 << 21;
        double d61 = i61 / 63.0;
        String s61 = "s" + i61;
        int i62 = seed * 63 + 62;
        long l62 = (long) i62 << 22;
        double d62 = i62 / 64.0;
        String s62 = "s" + i62;
        int i63 = seed * 64 + 63;
        long l63 = (long) i63 << 23;
        double d63 = i63 / 65.0;
        String s63 = "s" + i63;
        int i64 = seed * 65 + 64;
        long l64 = (long) i64 << 24;
        double d64 = i64 / 66.0;
        String s64 = "s" + i64;
        int i65 = seed * 66 + 65;
        long l65 = (long) i65 << 25;
        double d65 = i65 / 67.0;
        String s65 = "s" + i65;
        int i66 = seed * 67 + 66;
        long l66 = (long) i66 << 26;
        double d66 = i66 / 68.0;
        String s66 = "s" + i66;
        int i67 = seed * 68 + 67;
        long l67 = (long) i67 << 27;
        double d67 = i67 / 69.0;
        String s67 = "s" + i67;
        int i68 = seed * 69 + 68;
        long l68 = (long) i68 << 28;
        double d68 = i68 / 70.0;
        String s68 = "s" + i68;
        int i69 = seed * 70 + 69;
        long l69 = (long) i69 << 29;
        double d69 = i69 / 71.0;
        String s69 = "s" + i69;
        int i70 = seed * 71 + 70;
        long l70 = (long) i70 << 30;
        double d70 = i70 / 72.0;
        String s70 = "s" + i70;
        int i71 = seed * 72 + 71;
        long l71 = (long) i71 << 31;
        double d71 = i71 / 73.0;
        String s71 = "s" + i71;
        int i72 = seed * 73 + 72;
        long l72 = (long) i72 << 32;
        double d72 = i72 / 74.0;
        String s72 = "s" + i72;
        int i73 = seed * 74 + 73;
        long l73 = (long) i73 << 33;
        double d73 = i73 / 75.0;
        String s73 = "s" + i73;
        int i74 = seed * 75 + 74;
        long l74 = (long) i74 << 34;
        double d74 = i74 / 76.0;
        String s74 = "s" + i74;
        int i75 = seed * 76 + 75;
        long l75 = (long) i75 << 35;
        double d75 = i75 / 77.0;
        String s75 = "s" + i75;
        int i76 = seed * 77 + 76;
        long l76 = (long) i76 << 36;
        double d76 = i76 / 78.0;
        String s76 = "s" + i76;
        int i77 = seed * 78 + 77;
        long l77 = (long) i77 << 37;
        double d77 = i77 / 79.0;
        String s77 = "s" + i77;
        int i78 = seed * 79 + 78;
        long l78 = (long) i78 << 38;
        double d78 = i78 / 80.0;
        String s78 = "s" + i78;
        int i79 = seed * 80 + 79;
        long l79 = (long) i79 << 39;
        double d79 = i79 / 81.0;
        String s79 = "s" + i79;
        int i80 = seed * 81 + 80;
        long l80 = (long) i80 << 0;
        double d80 = i80 / 82.0;
        String s80 = "s" + i80;
        int i81 = seed * 82 + 81;
        long l81 = (long) i81 << 1;
        double d81 = i81 / 83.0;
        String s81 = "s" + i81;
        int i82 = seed * 83 + 82;
        long l82 = (long) i82 << 2;
        double d82 = i82 / 84.0;
        String s82 = "s" + i82;
        int i83 = seed * 84 + 83;
        long l83 = (long) i83 << 3;
        double d83 = i83 / 85.0;
        String s83 = "s" + i83;
        int i84 = seed * 85 + 84;
        long l84 = (long) i84 << 4;
        double d84 = i84 / 86.0;
        String s84 = "s" + i84;
        int i85 = seed * 86 + 85;
        long l85 = (long) i85 << 5;
        double d85 = i85 / 87.0;
        String s85 = "s" + i85;
        int i86 = seed * 87 + 86;
        long l86 = (long) i86 << 6;
        double d86 = i86 / 88.0;
        String s86 = "s" + i86;
        int i87 = seed * 88 + 87;
        long l87 = (long) i87 << 7;
        double d87 = i87 / 89.0;
        String s87 = "s" + i87;
        int i88 = seed * 89 + 88;
        long l88 = (long) i88 << 8;
        double d88 = i88 / 90.0;
        String s88 = "s" + i88;
        int i89 = seed * 90 + 89;
        long l89 = (long) i89 << 9;
        double d89 = i89 / 91.0;
        String s89 = "s" + i89;
        long sum = 0;
        double dsum = 0;
        StringBuilder text = new StringBuilder();
        sum += i0 + l0;
        dsum += d0;
        if (i0 % 7 == 0) {
            text.append(s0.length());
        }
        sum += i1 + l1;
        dsum += d1;
        if (i1 % 7 == 0) {
            text.append(s1.length());
        }
        sum += i2 + l2;
        dsum += d2;
        if (i2 % 7 == 0) {
            text.append(s2.length());
        }
        sum += i3 + l3;
        dsum += d3;
        if (i3 % 7 == 0) {
            text.append(s3.length());
        }
        sum += i4 + l4;
        dsum += d4;
        if (i4 % 7 == 0) {
            text.append(s4.length());
        }
        sum += i5 + l5;
        dsum += d5;
        if (i5 % 7 == 0) {
            text.append(s5.length());
        }
        sum += i6 + l6;
        dsum += d6;
        if (i6 % 7 == 0) {
            text.append(s6.length());
        }
        sum += i7 + l7;
        dsum += d7;
        if (i7 % 7 == 0) {
            text.append(s7.length());
        }
        sum += i8 + l8;
        dsum += d8;
        if (i8 % 7 == 0) {
            text.append(s8.length());
        }
        sum += i9 + l9;
        dsum += d9;
        if (i9 % 7 == 0) {
            text.append(s9.length());
        }
        sum += i10 + l10;
        dsum += d10;
        if (i10 % 7 == 0) {
            text.append(s10.length());
        }
        sum += i11 + l11;
        dsum += d11;
        if (i11 % 7 == 0) {
            text.append(s11.length());
        }
        sum += i12 + l12;
        dsum += d12;
        if (i12 % 7 == 0) {
            text.append(s12.length());
        }
        sum += i13 + l13;
        dsum += d13;
        if (i13 % 7 == 0) {
            text.append(s13.length());
        }
        sum += i14 + l14;
        dsum += d14;
        if (i14 % 7 == 0) {
            text.append(s14.length());
        }
        sum += i15 + l15;
        dsum += d15;
        if (i15 % 7 == 0) {
            text.append(s15.length());
        }
        sum += i16 + l16;
        dsum += d16;
        if (i16 % 7 == 0) {
            text.append(s16.length());
        }
        sum += i17 + l17;
        dsum += d17;
        if (i17 % 7 == 0) {
            text.append(s17.length());
        }
        sum += i18 + l18;
        dsum += d18;
        if (i18 % 7 == 0) {
            text.append(s18.length());
        }
        sum += i19 + l19;
        dsum += d19;
        if (i19 % 7 == 0) {
            text.append(s19.length());
        }
        sum += i20 + l20;
        dsum += d20;
        if (i20 % 7 == 0) {
            text.append(s20.length());
        }
        sum += i21 + l21;
        dsum += d21;
        if (i21 % 7 == 0) {
            text.append(s21.length());
        }
        sum += i22 + l22;
        dsum += d22;
        if (i22 % 7 == 0) {
            text.append(s22.length());
        }
        sum += i23 + l23;
        dsum += d23;
        if (i23 % 7 == 0) {
            text.append(s23.length());
        }
        sum += i24 + l24;
        dsum += d24;
        if (i24 % 7 == 0) {
            text.append(s24.length());
        }
        sum += i25 + l25;
        dsum += d25;
        if (i25 % 7 == 0) {
            text.append(s25.length());
        }
        sum += i26 + l26;
        dsum += d26;
        if (i26 % 7 == 0) {
            text.append(s26.length());
        }
        sum += i27 + l27;
        dsum += d27;
        if (i27 % 7 == 0) {
            text.append(s27.length());
        }
        sum += i28 + l28;
        dsum += d28;
        if (i28 % 7 == 0) {
            text.append(s28.length());
        }
        sum += i29 + l29;
        dsum += d29;
        if (i29 % 7 == 0) {
            text.append(s29.length());
        }
        sum += i30 + l30;
        dsum += d30;
        if (i30 % 7 == 0) {
            text.append(s30.length());
        }
        sum += i31 + l31;
        dsum += d31;
        if (i31 % 7 == 0) {
            text.append(s31.length());
        }
        sum += i32 + l32;
        dsum += d32;
        if (i32 % 7 == 0) {
            text.append(s32.length());
        }
        sum += i33 + l33;
        dsum += d33;
        if (i33 % 7 == 0) {
            text.append(s33.length());
        }
        sum += i34 + l34;
        dsum += d34;
        if (i34 % 7 == 0) {
            text.append(s34.length());
        }
        sum += i35 + l35;
        dsum += d35;
        if (i35 % 7 == 0) {
            text.append(s35.length());
        }
        sum += i36 + l36;
        dsum += d36;
        if (i36 % 7 == 0) {
            text.append(s36.length());
        }
        sum += i37 + l37;
        dsum += d37;
        if (i37 % 7 == 0) {
            text.append(s37.length());
        }
        sum += i38 + l38;
        dsum += d38;
        if (i38 % 7 == 0) {
            text.append(s38.length());
        }
        sum += i39 + l39;
        dsum += d39;
        if (i39 % 7 == 0) {
            text.append(s39.length());
        }
        sum += i40 + l40;
        dsum += d40;
        if (i40 % 7 == 0) {
            text.append(s40.length());
        }
        sum += i41 + l41;
        dsum += d41;
        if (i41 % 7 == 0) {
            text.append(s41.length());
        }
        sum += i42 + l42;
        dsum += d42;
        if (i42 % 7 == 0) {
            text.append(s42.length());
        }
        sum += i43 + l43;
        dsum += d43;
        if (i43 % 7 == 0) {
            text.append(s43.length());
        }
        sum += i44 + l44;
        dsum += d44;
        if (i44 % 7 == 0) {
            text.append(s44.length());
        }
        sum += i45 + l45;
        dsum += d45;
        if (i45 % 7 == 0) {
            text.append(s45.length());
        }
        sum += i46 + l46;
        dsum += d46;
        if (i46 % 7 == 0) {
            text.append(s46.length());
        }
        sum += i47 + l47;
        dsum += d47;
        if (i47 % 7 == 0) {
            text.append(s47.length());
        }
        sum += i48 + l48;
        dsum += d48;
        if (i48 % 7 == 0) {
            text.append(s48.length());
        }
        sum += i49 + l49;
        dsum += d49;
        if (i49 % 7 == 0) {
            text.append(s49.length());
        }
        sum += i50 + l50;
        dsum += d50;
        if (i50 % 7 == 0) {
            text.append(s50.length());
        }
        sum += i51 + l51;
        dsum += d51;
        if (i51 % 7 == 0) {
            text.append(s51.length());
        }
        sum += i52 + l52;
        dsum += d52;
        if (i52 % 7 == 0) {
            text.append(s52.length());
        }
        sum += i53 + l53;
        dsum += d53;
        if (i53 % 7 == 0) {
            text.append(s53.length());
        }
        sum += i54 + l54;
        dsum += d54;
        if (i54 % 7 == 0) {
            text.append(s54.length());
        }
        sum += i55 + l55;
        dsum += d55;
        if (i55 % 7 == 0) {
            text.append(s55.length());
        }
        sum += i56 + l56;
        dsum += d56;
        if (i56 % 7 == 0) {
            text.append(s56.length());
        }
        sum += i57 + l57;
        dsum += d57;
        if (i57 % 7 == 0) {
            text.append(s57.length());
        }
        sum += i58 + l58;
        dsum += d58;
        if (i58 % 7 == 0) {
            text.append(s58.length());
        }
        sum += i59 + l59;
        dsum += d59;
        if (i59 % 7 == 0) {
            text.append(s59.length());
        }
        sum += i60 + l60;
        dsum += d60;
        if (i60 % 7 == 0) {
            text.append(s60.length());
        }
        sum += i61 + l61;
        dsum += d61;
        if (i61 % 7 == 0) {
            text.append(s61.length());
        }
        sum += i62 + l62;
        dsum += d62;
        if (i62 % 7 == 0) {
            text.append(s62.length());
        }
        sum += i63 + l63;
        dsum += d63;
        if (i63 % 7 == 0) {
            text.append(s63.length());
        }
        sum += i64 + l64;
        dsum += d64;
        if (i64 % 7 == 0) {
            text.append(s64.length());
        }
        sum += i65 + l65;
        dsum += d65;
        if (i65 % 7 == 0) {
            text.append(s65.length());
        }
        sum += i66 + l66;
        dsum += d66;
        if (i66 % 7 == 0) {
            text.append(s66.length());
        }
        sum += i67 + l67;
        dsum += d67;
        if (i67 % 7 == 0) {
            text.append(s67.length());
        }
        sum += i68 + l68;
        dsum += d68;
        if (i68 % 7 == 0) {
            text.append(s68.length());
        }
        sum += i69 + l69;
        dsum += d69;
        if (i69 % 7 == 0) {
            text.append(s69.length());
        }
        sum += i70 + l70;
        dsum += d70;
        if (i70 % 7 == 0) {
            text.append(s70.length());
        }
        sum += i71 + l71;
        dsum += d71;
        if (i71 % 7 == 0) {
            text.append(s71.length());
        }
        sum += i72 + l72;
        dsum += d72;
        if (i72 % 7 == 0) {
            text.append(s72.length());
        }
        sum += i73 + l73;
        dsum += d73;
        if (i73 % 7 == 0) {
            text.append(s73.length());
        }
        sum += i74 + l74;
        dsum += d74;
        if (i74 % 7 == 0) {
            text.append(s74.length());
        }
        sum += i75 + l75;
        dsum += d75;
        if (i75 % 7 == 0) {
            text.append(s75.length());
        }
        sum += i76 + l76;
        dsum += d76;
        if (i76 % 7 == 0) {
            text.append(s76.length());
        }
        sum += i77 + l77;
        dsum += d77;
        if (i77 % 7 == 0) {
            text.append(s77.length());
        }
        sum += i78 + l78;
        dsum += d78;
        if (i78 % 7 == 0) {
            text.append(s78.length());
        }
        sum += i79 + l79;
        dsum += d79;
        if (i79 % 7 == 0) {
            text.append(s79.length());
        }
        sum += i80 + l80;
        dsum += d80;
        if (i80 % 7 == 0) {
            text.append(s80.length());
        }
        sum += i81 + l81;
        dsum += d81;
        if (i81 % 7 == 0) {
            text.append(s81.length());
        }
        sum += i82 + l82;
        dsum += d82;
        if (i82 % 7 == 0) {
            text.append(s82.length());
        }
        sum += i83 + l83;
        dsum += d83;
        if (i83 % 7 == 0) {
            text.append(s83.length());
        }
        sum += i84 + l84;
        dsum += d84;
        if (i84 % 7 == 0) {
            text.append(s84.length());
        }
        sum += i85 + l85;
        dsum += d85;
        if (i85 % 7 == 0) {
            text.append(s85.length());
        }
        sum += i86 + l86;
        dsum += d86;
        if (i86 % 7 == 0) {
            text.append(s86.length());
        }
        sum += i87 + l87;
        dsum += d87;
        if (i87 % 7 == 0) {
            text.append(s87.length());
        }
        sum += i88 + l88;
        dsum += d88;
        if (i88 % 7 == 0) {
            text.append(s88.length());
        }
        sum += i89 + l89;
        dsum += d89;
        if (i89 % 7 == 0) {
            text.append(s89.length());
        }
        try {
            text.append(Integer.parseInt(s3));
        } catch (NumberFormatException e) {
            text.append("!").append(i89 + l88 + d87);
        }
        return sum + " " + dsum + " " + text;
    }

    public static void main(String[] args) {
        System.out.println(wide(3));
        System.out.println(wide(-1000));
    }
}
