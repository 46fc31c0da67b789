package com.marrowfen.tool.host.test;

import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/** The compiled fixture tools: a class folder, a -jar tool with a Class-Path library, a jar without Main-Class. */
record Fixtures(Path classes, Path toolJar, Path jarWithoutMain) {
    static Fixtures in(Path folder) {
        return new Fixtures(folder.resolve("classes"), folder.resolve("tool.jar"), folder.resolve("no-main.jar"));
    }

    /** -classpath classes fixture.FixtureTool and these arguments. */
    List<String> tool(String... arguments) {
        List<String> command = new ArrayList<>(List.of("-classpath", classes.toString(), "fixture.FixtureTool"));
        command.addAll(List.of(arguments));
        return command;
    }
}
